/*
 * Plays one animation on its object, step by step. Setup stores the request, Tick counts down any
 * delay, and Begin settles the endpoints. Play then turns the played time into a fraction from 0
 * to 1, for which Sample writes the eased value; at the end of a tween, End writes the exact final
 * value and Finish removes the component. Callbacks can stop the tween partway through a step, so
 * finished_ is tested again after onStart.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/tween/AlphaTarget.h"

namespace vx {

VX_REFLECT(Tween) {}

namespace {

// Frame steps are floats summed in double; a hair short of the end must not cost a frame.
constexpr double kTweenEpsilon = 1e-6;

// Zero, negative, infinite and NaN input all become 0, so a bad delay begins at once and a bad
// duration ends at the first step.
double Seconds(float s) {
    return std::isfinite(s) && s > 0 ? s : 0.0;
}

// Per axis, the way round of at most 180 degrees; the result is not wrapped.
Vector3 ShortWay(const Vector3& from, const Vector3& to) {
    // From 350 to 10 DeltaAngle gives 20, so the result is 370: easing then passes through 360
    // instead of turning back through 180.
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z)};
}

AlphaTarget* AsAlpha(const Ref<Component>& r) {
    return dynamic_cast<AlphaTarget*>(r.get());
}

}  // namespace

void Tween::Start() {
    // Instantiate copies the component but not the animation behind it.
    if (!configured_) Stop();
}

void Tween::Stop() {
    if (finished_) return;
    finished_ = true;
    engine().Destroy(this);
}

void Tween::Setup(TweenKind kind, Mode mode, const Vector3& input, const TweenOptions& options) {
    kind_ = kind;
    mode_ = mode;
    input_ = input;
    options_ = options;
    duration_ = Seconds(options.duration);
    delayLeft_ = Seconds(options.delay);
    bornFrame_ = engine().inFrame() ? engine().frameCount() : 0;
    configured_ = true;
}

// "From" tweens jump at the call, so an entrance set up with a delay (or on a hidden object)
// waits at its start pose rather than showing its end pose first.
void Tween::ApplyFrom() {
    if (kind_ == TweenKind::fade) {
        for (Fade& f : fades_) {
            if (AlphaTarget* a = AsAlpha(f.target)) {
                f.to = a->GetAlpha();
                f.from = input_.x;
                a->SetAlpha(f.from);
            }
        }
        return;
    }
    // Read must come before Write, which overwrites the value the tween has to return to.
    const Vector3 original = Read();
    from_ = input_;
    if (kind_ == TweenKind::rotate) {
        // The original quaternion is kept for End, because the eased Euler angles may be
        // unwrapped: from 0 back to 270, to_ becomes -90.
        endRotation_ = options_.isLocal ? transform()->localRotation() : transform()->rotation();
        to_ = ShortWay(from_, original);
    } else {
        to_ = original;
    }
    Write(from_);
}

void Tween::Tick(uint64_t frame, float scaledDelta) {
    // A tween made during a frame starts counting with the next one.
    if (finished_ || frame == bornFrame_ || !isActiveAndEnabled() || gameObject()->destroyed())
        return;
    double dt = options_.ignoreTimeScale ? engine().unscaledDeltaTime() : scaledDelta;
    // Also catches NaN; at time scale 0 a scaled tween makes no step and fires no onUpdate.
    if (!(dt > 0)) return;
    if (!begun_) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTweenEpsilon) return;
        // Time beyond the delay counts as play: with 0.05 s of delay and steps of 0.04 s, the
        // second step leaves -0.03, so 0.03 s are played. The max covers a remainder within the
        // epsilon.
        dt = std::max(0.0, -delayLeft_);
        Begin();
        if (finished_) return;
    }
    played_ += dt;
    Play();
}

void Tween::Begin() {
    // Set before onStart runs, so a replacing tween of the same kind that begins during that call
    // finds this one begun and stops it; hence the test after the call.
    begun_ = true;
    Fire(options_.onStart, options_.onStart.arg);
    if (finished_) return;
    if (options_.replace) {
        // Tweens still in their delay are left alone. Stopping happens before Read, so this tween
        // carries on from where the stopped ones left the object.
        for (Tween* other : gameObject()->GetComponents<Tween>())
            if (other != this && other->kind_ == kind_ && other->begun_) other->Stop();
    }
    // These endpoints were set earlier, by Tweener::Make or ApplyFrom, and must not be taken again
    // here.
    if (kind_ == TweenKind::value || mode_ == Mode::from) return;
    if (kind_ == TweenKind::fade) {
        for (Fade& f : fades_) {
            if (AlphaTarget* a = AsAlpha(f.target)) f.from = a->GetAlpha();
            f.to = input_.x;
        }
        return;
    }
    from_ = Read();
    switch (mode_) {
        case Mode::to:
            if (kind_ == TweenKind::rotate) {
                to_ = ShortWay(from_, input_);
                endRotation_ = Quaternion::Euler(input_);
            } else {
                to_ = input_;
            }
            break;
        case Mode::by:
            if (kind_ == TweenKind::move) {
                // Turns the amount into the space from_ is read in: with the object rotated 180
                // degrees about y, (1, 0, 0) moves it by (-1, 0, 0).
                const Quaternion axes =
                    options_.isLocal ? transform()->localRotation() : transform()->rotation();
                to_ = from_ + axes * input_;
            } else if (kind_ == TweenKind::rotate) {
                // No ShortWay here: 720 degrees from 10 eases to 730, two full turns.
                to_ = from_ + input_;
                endRotation_ = Quaternion::Euler(to_);
            } else {
                to_ = Vector3::Scale(from_, input_);
            }
            break;
        case Mode::add:
            to_ = from_ + input_;
            break;
        case Mode::from:
            break;
    }
}

void Tween::Play() {
    const double d = duration_;
    // A zero duration ends at once even when looping, which also keeps fmod and the divisions
    // below from a zero divisor.
    if (d <= 0 || options_.loop == LoopType::none) {
        if (d <= 0 || played_ >= d - kTweenEpsilon) {
            End();
            Finish();
        } else {
            Sample(static_cast<float>(played_ / d));
        }
        return;
    }
    if (options_.loop == LoopType::loop) {
        // fmod keeps the overshoot: 2.3 s played at a duration of 1 s gives 0.3, and exactly 2 s
        // gives 0, the start value.
        Sample(static_cast<float>(std::fmod(played_, d) / d));
    } else {
        // One cycle is there and back. With d = 2, 3 s played gives (4 - 3) / 2 = 0.5 on the way
        // back, along the same easing curve in reverse.
        const double phase = std::fmod(played_, 2 * d);
        Sample(static_cast<float>(phase <= d ? phase / d : (2 * d - phase) / d));
    }
}

void Tween::Sample(float t) {
    const EaseType e = options_.ease;
    switch (kind_) {
        case TweenKind::value: {
            const float v = Ease(e, from_.x, to_.x, t);
            if (setter_) setter_(v);
            FireUpdate(v);
            return;
        }
        case TweenKind::fade:
            for (const Fade& f : fades_)
                if (AlphaTarget* a = AsAlpha(f.target)) a->SetAlpha(Ease(e, f.from, f.to, t));
            break;
        case TweenKind::punchScale:
            // input_ is an amount added to the starting scale here; the ease type plays no part.
            Write(from_ + Vector3{Punch(input_.x, t), Punch(input_.y, t), Punch(input_.z, t)});
            break;
        default:
            Write({Ease(e, from_.x, to_.x, t), Ease(e, from_.y, to_.y, t),
                   Ease(e, from_.z, to_.z, t)});
            break;
    }
    FireUpdate(0);
}

// Writes the exact end value, not the last eased sample.
void Tween::End() {
    switch (kind_) {
        case TweenKind::value:
            if (setter_) setter_(to_.x);
            FireUpdate(to_.x);
            return;
        case TweenKind::fade:
            for (const Fade& f : fades_)
                if (AlphaTarget* a = AsAlpha(f.target)) a->SetAlpha(f.to);
            break;
        case TweenKind::rotate:
            WriteRotation(endRotation_);
            break;
        case TweenKind::punchScale:
            Write(from_);
            break;
        default:
            Write(to_);
            break;
    }
    FireUpdate(0);
}

void Tween::Finish() {
    // Set before the completion call, so a Stop from within it does nothing and FindRunning no
    // longer returns this tween.
    finished_ = true;
    engine().Destroy(this);
    const TweenCall call = options_.onComplete;  // the call may start tweens on this object
    Fire(call, call.arg);
}

Vector3 Tween::Read() const {
    const Transform* tr = transform();
    switch (kind_) {
        case TweenKind::move:
            return options_.isLocal ? tr->localPosition() : tr->position();
        case TweenKind::rotate:
            return options_.isLocal ? tr->localEulerAngles() : tr->eulerAngles();
        case TweenKind::scale:
        case TweenKind::punchScale:
            return tr->localScale();
        default:
            return {};
    }
}

void Tween::Write(const Vector3& v) {
    Transform* tr = transform();
    switch (kind_) {
        case TweenKind::move:
            if (options_.isLocal)
                tr->SetLocalPosition(v);
            else
                tr->SetPosition(v);
            break;
        case TweenKind::rotate:
            WriteRotation(Quaternion::Euler(v));
            break;
        case TweenKind::scale:
        case TweenKind::punchScale:
            tr->SetLocalScale(v);
            break;
        default:
            break;
    }
}

void Tween::WriteRotation(const Quaternion& q) {
    if (options_.isLocal)
        transform()->SetLocalRotation(q);
    else
        transform()->SetRotation(q);
}

// False when nobody has the method (the engine has logged it already).
bool Tween::Fire(const TweenCall& call, const Arg& arg) {
    if (call.method.empty()) return true;
    // If the component is gone, control falls through to target, which the component setters leave
    // empty, so no call is made.
    if (Component* c = call.component.get()) return c->CallMethod(call.method, arg);
    GameObject* g = call.target.get();
    if (!g) return true;  // the receiver is gone: nothing to call
    bool found = false;
    for (const auto& c : g->components()) found = found || c->type().FindMethod(call.method);
    g->SendMessage(call.method, arg);
    return found;
}

void Tween::FireUpdate(float value) {
    if (options_.onUpdate.method.empty()) return;
    const Arg arg = kind_ == TweenKind::value ? Arg{value} : options_.onUpdate.arg;
    // A per-frame call to a missing method would flood the log: one line is enough.
    if (!Fire(options_.onUpdate, arg)) options_.onUpdate.method.clear();
}

}  // namespace vx
