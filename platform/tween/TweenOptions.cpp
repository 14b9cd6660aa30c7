/*
 * Fills a TweenOptions field by field through chained setters, each of which changes the object it
 * is called on and returns it. Values are stored unchecked; Tween::Setup later turns an unusable
 * duration or delay into 0. Each event holds a single call, so setting it again replaces the
 * earlier one.
 */
#include "platform/tween/TweenOptions.h"

#include <utility>

namespace vx {

namespace {

// The setters pass at most one receiver. When both are null, Tweener::Make sends the call to the
// animated object.
TweenCall MakeCall(std::string method, GameObject* target, Component* component, Arg arg) {
    TweenCall call;
    call.method = std::move(method);
    call.target = target;
    call.component = component;
    call.arg = std::move(arg);
    return call;
}

}  // namespace

TweenOptions& TweenOptions::Duration(float seconds) {
    duration = seconds;
    return *this;
}

TweenOptions& TweenOptions::Delay(float seconds) {
    delay = seconds;
    return *this;
}

TweenOptions& TweenOptions::Ease(EaseType type) {
    ease = type;
    return *this;
}

TweenOptions& TweenOptions::Local(bool local) {
    isLocal = local;
    return *this;
}

TweenOptions& TweenOptions::Loop(LoopType type) {
    loop = type;
    return *this;
}

TweenOptions& TweenOptions::IgnoreTimeScale(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
}

TweenOptions& TweenOptions::Replace(bool replaceSameKind) {
    replace = replaceSameKind;
    return *this;
}

TweenOptions& TweenOptions::OnStart(std::string method, GameObject* target, Arg arg) {
    onStart = MakeCall(std::move(method), target, nullptr, std::move(arg));
    return *this;
}

TweenOptions& TweenOptions::OnStart(std::string method, Component* component, Arg arg) {
    onStart = MakeCall(std::move(method), nullptr, component, std::move(arg));
    return *this;
}

// Takes no argument, unlike the other events: a value tween passes its current value, and other
// kinds pass the default Arg stored here.
TweenOptions& TweenOptions::OnUpdate(std::string method, GameObject* target) {
    onUpdate = MakeCall(std::move(method), target, nullptr, {});
    return *this;
}

TweenOptions& TweenOptions::OnUpdate(std::string method, Component* component) {
    onUpdate = MakeCall(std::move(method), nullptr, component, {});
    return *this;
}

TweenOptions& TweenOptions::OnComplete(std::string method, GameObject* target, Arg arg) {
    onComplete = MakeCall(std::move(method), target, nullptr, std::move(arg));
    return *this;
}

TweenOptions& TweenOptions::OnComplete(std::string method, Component* component, Arg arg) {
    onComplete = MakeCall(std::move(method), nullptr, component, std::move(arg));
    return *this;
}

}  // namespace vx
