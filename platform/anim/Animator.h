#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace vx {

// Runs an AnimatorController's state graph on one layer (the base layer, index 0). The animation
// system advances every enabled animator once a frame, after the timed sequences, by the scaled
// frame time; a disabled animator keeps its state and time.
//
// A frame's step: the state time advances; then, unless a cross-fade is running, the any-state
// transitions and then the current state's are tried in file order, and the first whose
// conditions hold and whose exit time has been reached fires (one per frame). Firing consumes
// the triggers its conditions used and switches the current state to the target at once, time 0;
// the cross-fade only shows in IsInTransition(0) for the transition's duration, during which no
// other transition fires (triggers set meanwhile stay set).
//
// Deactivating the object resets the animator to the default state and the parameters to their
// defaults when it is activated again, as engines do, unless keepAnimatorStateOnDisable is set;
// disabling only the component does not.
class Animator : public Component {
  public:
    std::string controller;  // file under content/, e.g. "animators/Zombie.json"
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Reads the controller's file with the scene that holds the animator.
    void Prepare();

    // Unknown names (or a parameter of another type) log one line per animator and name and do
    // nothing; getters then read 0 / false.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(const std::string& name) const;

    // Only layer 0 exists; other layers read as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Jumps to a state by name, at time 0, without a cross-fade.
    void Play(const std::string& stateName);

    // Replaces the controller file; the state and parameters start afresh. Writing the field
    // does the same on next use.
    void SetController(const std::string& file);
    // The loaded graph, or nullptr when the file is missing or bad (logged once per run).
    const AnimatorController* runtimeController() const;

    // One evaluation step; the animation system calls it.
    void Advance(float deltaTime);

  private:
    struct Value {
        int i = 0;  // ints, bools and triggers
        float f = 0;
    };
    bool Ready() const;
    bool Load();
    void Reset();
    void Warn(const std::string& key, const std::string& line) const;
    int Param(const std::string& name, AnimatorParameterType type) const;
    bool Holds(const AnimatorController::Transition& t, float prevNorm, float norm) const;
    void Fire(const AnimatorController::Transition& t);

    std::shared_ptr<const AnimatorController> ctrl_;
    bool loaded_ = false;
    std::string loadedFile_;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0;
    float fadeLeft_ = 0;
    bool resetOnEnable_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace vx
