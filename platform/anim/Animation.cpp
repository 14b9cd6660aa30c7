/*
 * Plays named clips by keeping one state per clip and moving them all forward on each Advance.
 * Playback calls look states up through Find, which first runs Sync because clips is public and
 * may change at any time. Play switches at once, while CrossFade only sets opposite fade rates and
 * leaves the weights to later steps. Stopping does not clear current_, so currentClip and clipTime
 * check that its state is still enabled.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Animation) {
    t.Field("clips", &Animation::clips);
    t.Field("clip", &Animation::clip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Field("animateOnlyIfVisible", &Animation::animateOnlyIfVisible);
    t.Field("cullingType", &Animation::cullingType);
    t.Method("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    t.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

void Animation::Awake() {
    if (auto* sys = engine().system<AnimationSystem>()) sys->Add(this);
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Sync() {
    // Clips may be edited after the player was created; states follow them by name.
    if (states_.size() == clips.size()) {
        // Same names in the same order mean the states still fit, so only length and loop are
        // refreshed and playback carries on undisturbed.
        bool same = true;
        for (size_t i = 0; i < clips.size() && same; ++i) same = states_[i].name == clips[i].name;
        if (same) {
            for (size_t i = 0; i < clips.size(); ++i) {
                states_[i].length = clips[i].length;
                states_[i].loop = clips[i].loop;
            }
            return;
        }
    }
    std::vector<AnimationState> next;
    for (const auto& c : clips) {
        // A clip with a known name inherits its old state, including time and weight; a new name
        // starts from the defaults, and states of removed clips are dropped.
        AnimationState s;
        for (const auto& old : states_)
            if (old.name == c.name) s = old;
        s.name = c.name;
        s.length = c.length;
        s.loop = c.loop;
        next.push_back(s);
    }
    // Pointers obtained earlier from GetState are invalid after this, so don't keep them across
    // edits to clips.
    states_ = std::move(next);
}

AnimationState* Animation::Find(const std::string& name, bool warn) {
    Sync();
    for (auto& s : states_)
        if (s.name == name) return &s;
    if (warn)
        engine().log().Write("Animation " + gameObject()->Path() + ": no clip named '" + name +
                             "'");
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) {
    return Find(name, false);
}

const AnimationState* Animation::GetState(const std::string& name) const {
    // The const lookup may still rebuild states_ through Sync, hence the cast.
    return const_cast<Animation*>(this)->Find(name, false);
}

// Leaves states_ alone; the next Sync picks the change up.
void Animation::AddClip(const AnimationClip& c) {
    for (auto& existing : clips)
        if (existing.name == c.name) {
            existing = c;
            return;
        }
    clips.push_back(c);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::Play() {
    if (clip.empty()) {
        engine().log().Write("Animation " + gameObject()->Path() + ": no default clip to play");
        return;
    }
    Play(clip);
}

void Animation::Play(const std::string& name) {
    AnimationState* target = Find(name, true);
    if (!target) return;
    for (auto& s : states_)
        if (&s != target) s.Stop();
    target->enabled = true;
    target->weight = 1;
    // Cancels a fade still under way, which would otherwise go on changing the weight in later
    // steps.
    target->fadeRate = 0;
    current_ = name;
}

void Animation::Stop() {
    Sync();
    for (auto& s : states_) s.Stop();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name, true)) s->Stop();
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    // Written as a negation so that NaN also falls back to Play, along with zero and negative
    // lengths that would spoil the division below.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    AnimationState* target = Find(name, true);
    if (!target) return;
    // Weight change per second: a fade of 0.5 seconds gives 2, so a clip at full weight is gone
    // after half a second.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.fadeRate = -rate;
    }
    // A target that is already playing keeps its time and weight, so a clip caught halfway through
    // fading out rises again from there without a jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
    }
    target->fadeRate = target->weight < 1 ? rate : 0;
    current_ = name;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    const_cast<Animation*>(this)->Sync();
    for (const auto& s : states_)
        if (s.enabled) return true;
    return false;
}

std::string Animation::currentClip() const {
    return IsPlaying(current_) ? current_ : std::string();
}

float Animation::clipTime() const {
    const AnimationState* s = current_.empty() ? nullptr : GetState(current_);
    return s && s->enabled ? s->time : 0.0f;
}

void Animation::Advance(float deltaTime) {
    Sync();
    for (auto& s : states_) s.Advance(deltaTime);
}

}  // namespace vx
