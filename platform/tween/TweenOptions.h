#pragma once
#include <string>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace vx {

enum class LoopType { none, loop, pingPong };

// A call by name at a tween event. With `component` set it goes to that component's
// CallMethod; otherwise to `target`'s SendMessage. Tweener fills in the animated object
// when neither is given, so a target that has since been destroyed gets no call.
struct TweenCall {
    std::string method;  // empty: no call
    Ref<GameObject> target;
    Ref<Component> component;
    Arg arg;
};

// How a tween plays. Aggregate, so both `TweenOptions{.duration = 2}` and the chained
// setters work. Defaults follow the classic tween libraries: 1 s, easeOutExpo, world space.
struct TweenOptions {
    float duration = 1.0f;  // seconds; 0 or less (or not finite) ends at the first step
    float delay = 0.0f;     // seconds before it begins, once even when looping; bad values: 0
    EaseType ease = EaseType::easeOutExpo;
    bool isLocal = false;  // move/rotate in the parent's frame; scale is always local
    LoopType loop = LoopType::none;
    bool ignoreTimeScale = false;  // advance on unscaled time (pause screens)
    // Stop the object's other begun tweens of the same kind when this one begins. Off by
    // default: same-kind tweens run side by side and the later one writes last each frame.
    bool replace = false;
    TweenCall onStart;     // when the delay is over
    TweenCall onUpdate;    // after each step; value tweens pass the value as the argument
    TweenCall onComplete;  // once, at the end of a non-looping tween; not when stopped

    TweenOptions& Duration(float seconds);
    TweenOptions& Delay(float seconds);
    TweenOptions& Ease(EaseType type);
    TweenOptions& Local(bool local = true);
    TweenOptions& Loop(LoopType type);
    TweenOptions& IgnoreTimeScale(bool ignore = true);
    TweenOptions& Replace(bool replaceSameKind = true);
    TweenOptions& OnStart(std::string method, GameObject* target = nullptr, Arg arg = {});
    TweenOptions& OnStart(std::string method, Component* component, Arg arg = {});
    TweenOptions& OnUpdate(std::string method, GameObject* target = nullptr);
    TweenOptions& OnUpdate(std::string method, Component* component);
    TweenOptions& OnComplete(std::string method, GameObject* target = nullptr, Arg arg = {});
    TweenOptions& OnComplete(std::string method, Component* component, Arg arg = {});
};

}  // namespace vx
