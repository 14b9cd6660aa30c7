extends Spatial
# Moves itself a little every frame and reads where that put it in the world, as BenchMover does.

var velocity = Vector3(0.5, 0, 0.25)
var seen = Vector3()


func _process(delta):
	translation += velocity * delta
	seen += global_transform.origin
