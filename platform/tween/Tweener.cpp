/*
 * Turns each tween request into a Tween component on the object. The public starters choose a kind
 * and mode and pack their arguments into a vector for Make, which checks the object, copies the
 * options, sets the tween up and hands it to TweenSystem. A tween without a delay begins inside
 * the call. Stop, FindRunning and Tweens look at the components on the object and keep no list of
 * their own.
 */
#include "platform/tween/Tweener.h"

#include <string>
#include <utility>

#include "platform/core/Core.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/TweenSystem.h"

namespace vx {

namespace {

// Without an object the line goes to the current engine's log, and with no engine it is dropped.
void Report(GameObject* object, const std::string& line) {
    Engine* e = object ? &object->engine() : Engine::CurrentOrNull();
    if (e) e->log().Write(line);
}

// Calls without a receiver go to the animated object, fixed now so a destroyed explicit
// target later reads as gone rather than falling back to the object.
void DefaultReceiver(TweenCall& call, GameObject* object) {
    if (!call.method.empty() && !call.target && !call.component) call.target = object;
}

}  // namespace

Tween* Tweener::Make(const char* operation, GameObject* object, TweenKind kind, Tween::Mode mode,
                     const Vector3& input, const TweenOptions& options,
                     std::function<void(float)> setter) {
    const std::string op = std::string("Tweener::") + operation;
    if (!object) {
        Report(nullptr, op + ": no object to tween");
        return nullptr;
    }
    if (!object->live() || object->destroyed()) {
        Report(object, op + ": " + object->Path() + " is a template or being destroyed");
        return nullptr;
    }
    // Checked before the component is added, so a failed call leaves nothing on the object.
    auto* system = object->engine().system<TweenSystem>();
    if (!system) {
        Report(object, op + ": the engine has no tween system");
        return nullptr;
    }
    // A copy, because the caller may use the same options for several objects and each needs its
    // own default receiver.
    TweenOptions o = options;
    DefaultReceiver(o.onStart, object);
    DefaultReceiver(o.onUpdate, object);
    DefaultReceiver(o.onComplete, object);

    auto* t = object->AddComponent<Tween>();
    // Setup comes first: ApplyFrom and Begin read what it stores, and Start stops a tween that was
    // not set up.
    t->Setup(kind, mode, input, o);
    t->setter_ = std::move(setter);
    // ValueTo packs its ends into x and y: from 2 to 5 arrives as (2, 5, 0). Begin leaves these
    // endpoints alone.
    if (kind == TweenKind::value) {
        t->from_.x = input.x;
        t->to_.x = input.y;
    }
    if (kind == TweenKind::fade) {
        // The alphas are filled in later, by ApplyFrom or Begin. A target that is not a Component
        // is skipped, as fades_ refers to components.
        for (AlphaTarget* a : object->GetComponents<AlphaTarget>())
            if (auto* c = dynamic_cast<Component*>(a)) t->fades_.push_back({c, 0, 0});
        if (t->fades_.empty()) Report(object, op + ": " + object->Path() + " has no alpha to fade");
    }
    // Needs fades_ filled, and comes before Begin so that onStart already sees the start pose.
    if (mode == Tween::Mode::from) t->ApplyFrom();
    // Added before Begin, so tweens that onStart creates come after this one in the list.
    system->Add(t);
    // onStart may stop the tween here, in which case the caller gets back one that is already
    // finished.
    if (t->delayLeft_ <= 0) t->Begin();
    return t;
}

Tween* Tweener::MoveTo(GameObject* object, const Vector3& position, const TweenOptions& options) {
    return Make("MoveTo", object, TweenKind::move, Tween::Mode::to, position, options);
}

Tween* Tweener::MoveFrom(GameObject* object, const Vector3& position, const TweenOptions& options) {
    return Make("MoveFrom", object, TweenKind::move, Tween::Mode::from, position, options);
}

Tween* Tweener::MoveBy(GameObject* object, const Vector3& amount, const TweenOptions& options) {
    return Make("MoveBy", object, TweenKind::move, Tween::Mode::by, amount, options);
}

Tween* Tweener::MoveAdd(GameObject* object, const Vector3& amount, const TweenOptions& options) {
    return Make("MoveAdd", object, TweenKind::move, Tween::Mode::add, amount, options);
}

Tween* Tweener::RotateTo(GameObject* object, const Vector3& eulerAngles,
                         const TweenOptions& options) {
    return Make("RotateTo", object, TweenKind::rotate, Tween::Mode::to, eulerAngles, options);
}

Tween* Tweener::RotateFrom(GameObject* object, const Vector3& eulerAngles,
                           const TweenOptions& options) {
    return Make("RotateFrom", object, TweenKind::rotate, Tween::Mode::from, eulerAngles, options);
}

Tween* Tweener::RotateBy(GameObject* object, const Vector3& degrees, const TweenOptions& options) {
    return Make("RotateBy", object, TweenKind::rotate, Tween::Mode::by, degrees, options);
}

Tween* Tweener::ScaleTo(GameObject* object, const Vector3& scale, const TweenOptions& options) {
    return Make("ScaleTo", object, TweenKind::scale, Tween::Mode::to, scale, options);
}

Tween* Tweener::ScaleFrom(GameObject* object, const Vector3& scale, const TweenOptions& options) {
    return Make("ScaleFrom", object, TweenKind::scale, Tween::Mode::from, scale, options);
}

Tween* Tweener::ScaleBy(GameObject* object, const Vector3& factor, const TweenOptions& options) {
    return Make("ScaleBy", object, TweenKind::scale, Tween::Mode::by, factor, options);
}

Tween* Tweener::PunchScale(GameObject* object, const Vector3& amount, float duration,
                           TweenOptions options) {
    // options came by value, so the caller's own duration stays as it was.
    options.duration = duration;
    return Make("PunchScale", object, TweenKind::punchScale, Tween::Mode::to, amount, options);
}

Tween* Tweener::ValueTo(GameObject* host, float from, float to, std::function<void(float)> onValue,
                        const TweenOptions& options) {
    return Make("ValueTo", host, TweenKind::value, Tween::Mode::to, {from, to, 0}, options,
                std::move(onValue));
}

// The null setter becomes an empty function, which Sample and End test for before calling.
Tween* Tweener::ValueTo(GameObject* host, float from, float to, const TweenOptions& options) {
    return ValueTo(host, from, to, nullptr, options);
}

Tween* Tweener::FadeTo(GameObject* object, float alpha, const TweenOptions& options) {
    return Make("FadeTo", object, TweenKind::fade, Tween::Mode::to, {alpha, 0, 0}, options);
}

Tween* Tweener::FadeFrom(GameObject* object, float alpha, const TweenOptions& options) {
    return Make("FadeFrom", object, TweenKind::fade, Tween::Mode::from, {alpha, 0, 0}, options);
}

void Tweener::Stop(GameObject* object, bool includeChildren) {
    if (!object) return;
    // Reaches tweens still in their delay and disabled ones too; finished ones ignore the call.
    for (Tween* t : object->GetComponents<Tween>()) t->Stop();
    if (includeChildren)
        for (GameObject* child : object->children()) Stop(child, true);
}

Tween* Tweener::FindRunning(GameObject* object) {
    if (!object) return nullptr;
    for (Tween* t : object->GetComponents<Tween>())
        if (t->running()) return t;
    return nullptr;
}

std::vector<Tween*> Tweener::Tweens(GameObject* object) {
    std::vector<Tween*> out;
    if (!object) return out;
    // A finished tween can still be attached until the end of the frame, hence the test.
    for (Tween* t : object->GetComponents<Tween>())
        if (!t->finished()) out.push_back(t);
    return out;
}

}  // namespace vx
