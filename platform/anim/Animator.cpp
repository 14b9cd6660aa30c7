/*
 * Runs a loaded controller graph: parameter calls write into values_, and Advance moves the state
 * time on and tests transitions against those values. Parameters and states are handled as indexes
 * into the controller's lists, so values_, state_ and ctrl_ must change together, which Reset does
 * after each successful load. Entry points that need the graph go through Ready, which loads it on
 * first use or after the file name has changed.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Animator) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
    t.Prepare(&Animator::Prepare);
}

namespace {

const char* TypeWord(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

}  // namespace

void Animator::Awake() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->Add(this);
    Load();
}

void Animator::Prepare() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->Preload(controller);
}

// The reset waits for the next enable instead of running in OnDisable, so the old state and
// parameters can still be read while the object is inactive.
void Animator::OnEnable() {
    if (!resetOnEnable_) return;
    resetOnEnable_ = false;
    if (ctrl_) Reset();
}

void Animator::OnDisable() {
    // An object still active in the hierarchy means that only the component was switched off, and
    // that must keep the state.
    if (!gameObject()->activeInHierarchy() && !keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

// Logs once per key for the life of this animator. Keys that aren't about a parameter start with a
// newline, which keeps them apart from ordinary parameter names.
void Animator::Warn(const std::string& key, const std::string& line) const {
    if (!warned_.insert(key).second) return;
    engine().log().Write("Animator " + gameObject()->Path() + ": " + line);
}

bool Animator::Load() {
    // The field may be written after Awake (components added at run time), so a changed file
    // name reloads.
    if (loaded_ && loadedFile_ == controller) return ctrl_ != nullptr;
    // The name is recorded before the outcome is known, so a file that fails is not asked for
    // again on every call, only once the field changes or SetController clears loaded_.
    loaded_ = true;
    loadedFile_ = controller;
    ctrl_.reset();
    if (controller.empty()) return false;
    if (auto* sys = engine().system<AnimationSystem>()) ctrl_ = sys->Controller(controller);
    if (!ctrl_) return false;
    Reset();
    return true;
}

bool Animator::Ready() const {
    // Loading on first use is a cache fill, not a visible change.
    return const_cast<Animator*>(this)->Load();
}

// Needs a non-null ctrl_. values_ gets one entry per parameter in the controller's order, so an
// index from FindParameter fits both lists.
void Animator::Reset() {
    values_.clear();
    for (const auto& p : ctrl_->parameters()) values_.push_back({p.defaultInt, p.defaultFloat});
    state_ = ctrl_->defaultState();
    time_ = 0;
    fadeLeft_ = 0;
}

void Animator::SetController(const std::string& file) {
    controller = file;
    // Clearing the flag makes Load run in full even for the same file name, so the state and
    // parameters start afresh.
    loaded_ = false;
    Load();
}

const AnimatorController* Animator::runtimeController() const {
    return Ready() ? ctrl_.get() : nullptr;
}

// Turns a name into an index into values_, or -1 after a warning when no controller is loaded, the
// name is unknown or the type differs. Callers must check for -1 before indexing.
int Animator::Param(const std::string& name, AnimatorParameterType type) const {
    if (!Ready()) {
        Warn("\ncontroller", "no controller is running; parameter calls do nothing");
        return -1;
    }
    const int i = ctrl_->FindParameter(name);
    if (i < 0) {
        Warn(name, "parameter '" + name + "' does not exist");
        return -1;
    }
    const AnimatorParameterType actual = ctrl_->parameters()[i].type;
    if (actual != type) {
        // The requested type is part of the key, so asking for one parameter as two wrong types
        // logs two lines.
        Warn(name + "\n" + TypeWord(type),
             "parameter '" + name + "' is " + TypeWord(actual) + ", not " + TypeWord(type));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i].i = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i].i = 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) values_[i].i = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].i != 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = Param(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i].i != 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        Warn("\nlayer" + std::to_string(layer),
             "layer " + std::to_string(layer) + " does not exist; only layer 0 does");
        return info;
    }
    if (!Ready()) return info;
    const auto& s = ctrl_->states()[state_];
    info.name = s.name;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // Not wrapped for loops: 1.25 seconds into a 0.5 second state reads 2.5, two full loops and a
    // half. The parser only accepts lengths above 0, so the division is defined.
    info.normalizedTime = time_ / s.length;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && fadeLeft_ > 0;
}

void Animator::Play(const std::string& stateName) {
    if (!Ready()) return;
    const int s = ctrl_->FindState(stateName);
    if (s < 0) {
        Warn("\nstate" + stateName, "no state named '" + stateName + "'");
        return;
    }
    // Parameters are left alone, so a trigger that is already set can still fire a transition out
    // of the new state.
    state_ = s;
    time_ = 0;
    fadeLeft_ = 0;
}

// True when each condition holds and the exit time, if there is one, has been reached. prevNorm
// and norm are the state's time in lengths before and after this frame's step.
bool Animator::Holds(const AnimatorController::Transition& t, float prevNorm, float norm) const {
    using Op = AnimatorController::Op;
    for (const auto& c : t.conditions) {
        const Value& v = values_[c.param];
        const bool isFloat = ctrl_->parameters()[c.param].type == AnimatorParameterType::Float;
        bool ok = false;
        switch (c.op) {
            case Op::Equals:
                ok = v.i == c.intValue;
                break;
            case Op::NotEquals:
                ok = v.i != c.intValue;
                break;
            case Op::Greater:
                ok = isFloat ? v.f > c.floatValue : v.i > c.intValue;
                break;
            case Op::Less:
                ok = isFloat ? v.f < c.floatValue : v.i < c.intValue;
                break;
            case Op::True:
            case Op::Trigger:
                ok = v.i != 0;
                break;
            case Op::False:
                ok = v.i == 0;
                break;
        }
        if (!ok) return false;
    }
    if (!t.exitTime) return true;
    const float e = *t.exitTime;
    // With an exit time of 0.75 and a step from 0.7 to 1.1, the fraction 0.1 is below 0.75, but
    // floor(-0.05) is -1 and floor(0.35) is 0, so the jump over the exit point is seen. An exit
    // time of 1 or more counts whole loops and takes the plain comparison below.
    if (ctrl_->states()[state_].loop && e < 1) {
        // Looping states offer the exit point once per loop: inside the window after it, or
        // when this frame's step jumped over it.
        return norm - std::floor(norm) >= e || std::floor(prevNorm - e) != std::floor(norm - e);
    }
    return norm >= e;
}

void Animator::Fire(const AnimatorController::Transition& t) {
    // Only the triggers this transition tested are cleared; others stay set for later transitions.
    for (const auto& c : t.conditions)
        if (c.op == AnimatorController::Op::Trigger) values_[c.param].i = 0;
    state_ = t.to;
    time_ = 0;
    fadeLeft_ = t.duration;
}

void Animator::Advance(float deltaTime) {
    if (!Ready()) return;
    const float dt = deltaTime * speed;
    const auto& s = ctrl_->states()[state_];
    const float prevNorm = time_ / s.length;
    // The state's own speed scales its time but not the fade. With deltaTime 0.1, animator speed 2
    // and state speed 0.5, the state moves on by 0.1 seconds and the fade by 0.2.
    time_ += dt * s.speed;
    const float norm = time_ / s.length;
    if (fadeLeft_ > 0) {
        fadeLeft_ -= dt;
        // A fade that runs out in this frame falls through, so transitions are tried in the same
        // step.
        if (fadeLeft_ > 0) return;
        fadeLeft_ = 0;
    }
    for (const auto& t : ctrl_->anyState()) {
        // Without this skip, an any-state transition on a bool or number that stays true would
        // keep restarting its own target.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (Holds(t, prevNorm, norm)) {
            Fire(t);
            // Leaving at once keeps it to one transition per step; s still refers to the state
            // that was just left.
            return;
        }
    }
    for (int idx : s.transitions) {
        const auto& t = ctrl_->transitions()[idx];
        if (Holds(t, prevNorm, norm)) {
            Fire(t);
            return;
        }
    }
}

}  // namespace vx
