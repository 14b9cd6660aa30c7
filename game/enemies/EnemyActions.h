#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Animator;
class EnemyShoot;

// The steps every zombie and machine's firing routine is built from. Each skips whatever part
// has no target (muzzle, HUD, sound object) so the routine itself goes on.
namespace EnemyActions {

// The animator a behaviour drives: on `myself`, else on the behaviour's own object.
Animator* AnimatorOf(const Ref<GameObject>& myself, Component& self);
void SetTrigger(const Ref<GameObject>& myself, Component& self, const std::string& trigger);
void SetAnimCount(const Ref<GameObject>& myself, Component& self, int value);

// The first muzzle on the object or its children.
EnemyShoot* MuzzleOf(GameObject* object);
// Asks the first muzzle for a shot (it launches only while the player is in range).
void FireMuzzle(GameObject* object);

// True while the player has sound on.
bool SoundOn();
// Plays the audio source of the scene object of that name while sound is on.
void PlaySceneSound(Engine& engine, const std::string& objectName);

// "shoot" on the animator, a projectile from the first muzzle, and the gun sound when a sound
// object is named (empty: silent).
void ShotStep(const Ref<GameObject>& myself, Component& self, const std::string& soundObject = {});
// HUD.HurtPlayer with the level's value for ordinary volleys.
void HurtStep();
// HUD.HurtPlayer with a fixed amount.
void HurtStep(float amount);
// The rest of a three-shot volley after its first shot: two more shots a second apart, the
// level's hurt with the last, then a second's pause.
Routine VolleyRest(const Ref<GameObject>& myself, Component& self, std::string soundObject = {});

// The main camera's shake set to the heavy-fire values the machines use.
void ShakeMainCamera();

// Turns on the body rotator on the object or below it, inactive ones included, so the upper
// body follows the player.
void EnableBodyRotator(GameObject* object);
// A zombie at its stance: "shootIdle" and the body rotator on.
void TakeStance(const Ref<GameObject>& myself, Component& self);

// A hit: "hurt", then the volley ("StartShooting") over from its opening wait.
void HurtAndRestartVolley(const Ref<GameObject>& myself, Component& self);

// The pause at one end of a pacing walk: "idle" from the next frame, then after `pause` seconds
// `walkOn` (the flag of the walk back) set and "walk".
Routine PaceIdle(const Ref<GameObject>& myself, Component& self, bool& walkOn, float pause);

// One frame of a walk or run toward `point`: `step` closer and a slerp by `turn` toward its
// rotation. Returns the distance before the step.
float StepToward(Transform& t, const Transform& point, float step, float turn);
// One frame along a route: the heading turned toward `goal` by at most `maxRadians`, then
// `step` closer. True once on `goal`.
bool StepAlongRoute(Transform& t, Vector3 goal, float maxRadians, float step);

// One interpolation step of the local rotation toward (pitch, yaw, roll) with only the yaw
// replaced.
void TurnLocalYawToward(Transform& t, float yaw, float factor);
// True when the local yaw lies in [stance + below, stance + above], compared on the circle so a
// stance given as -90 or 270 reads the same, with a read-back slack of a thousandth of a degree.
bool LocalYawWithin(const Transform& t, float stance, float below, float above);

}  // namespace EnemyActions
}  // namespace vx
