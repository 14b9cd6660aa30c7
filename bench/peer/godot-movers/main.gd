extends Node
# The mover scene of bench/CoreBench.cpp (BM_FrameMovers): `movers` nodes under one turned
# parent, each moved every frame by its script, which then reads its world position. After a
# warm-up, times `frames` whole frames and prints the mean cost of one.
#   godot --path . -- --movers=1000 --frames=600

const Mover = preload("res://mover.gd")
const WARM_UP = 60

var movers = 1000
var frames = 600
var seen = 0
var started = 0


func _ready():
	for a in OS.get_cmdline_args():
		if a.begins_with("--movers="):
			movers = int(a.split("=")[1])
		elif a.begins_with("--frames="):
			frames = int(a.split("=")[1])
	var parent = Spatial.new()
	parent.name = "Movers"
	parent.transform = Transform(Basis(Vector3.UP, deg2rad(30)), Vector3(10, 2, -5))
	add_child(parent)
	for i in range(movers):
		var m = Spatial.new()
		m.set_script(Mover)
		m.translation = Vector3(i % 100, 0, i / 100)
		parent.add_child(m)


# The root's children process before their own children, so this runs first in every frame:
# the time between two runs is one whole frame.
func _process(_delta):
	seen += 1
	if seen == WARM_UP:
		started = OS.get_ticks_usec()
	elif seen == WARM_UP + frames:
		var ms = float(OS.get_ticks_usec() - started) / frames / 1000.0
		print("peer movers=%d frames=%d frame_ms=%.4f" % [movers, frames, ms])
		get_tree().quit()
