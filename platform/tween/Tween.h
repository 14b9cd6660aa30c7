#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenOptions.h"

namespace vx {

enum class TweenKind { move, rotate, scale, punchScale, value, fade };

// One animation, living as a component on the object it animates: it pauses with the time
// scale (unless it ignores it), waits while the object is inactive or the tween disabled,
// and dies with the object. Made by Tweener, advanced by TweenSystem after the timed
// sequences. It removes itself at the end of the frame in which it completes or is stopped.
class Tween : public Component {
  public:
    void Start() override;

    TweenKind kind() const { return kind_; }
    const TweenOptions& options() const { return options_; }
    // Completed or stopped; the component itself goes at the end of the frame.
    bool finished() const { return finished_; }
    // Not finished and enabled (a tween still in its delay counts).
    bool running() const { return !finished_ && enabled(); }
    // The delay is over and the start values are taken.
    bool begun() const { return begun_; }

    // Ends the tween where it is, without its completion call.
    void Stop();

  private:
    friend class Tweener;
    friend class TweenSystem;

    enum class Mode { to, from, by, add };
    struct Fade {
        Ref<Component> target;  // implements AlphaTarget
        float from = 0, to = 0;
    };

    // Called by Tweener once the component exists.
    void Setup(TweenKind kind, Mode mode, const Vector3& input, const TweenOptions& options);
    void ApplyFrom();
    // Called by TweenSystem once a frame.
    void Tick(uint64_t frame, float scaledDelta);

    void Begin();
    void Play();
    void Sample(float t);
    void End();
    void Finish();
    Vector3 Read() const;
    void Write(const Vector3& v);
    void WriteRotation(const Quaternion& q);
    bool Fire(const TweenCall& call, const Arg& arg);
    void FireUpdate(float value);

    TweenKind kind_ = TweenKind::value;
    Mode mode_ = Mode::to;
    TweenOptions options_;
    bool configured_ = false;
    bool begun_ = false;
    bool finished_ = false;
    uint64_t bornFrame_ = 0;  // 0: made between frames
    double duration_ = 0;
    double delayLeft_ = 0;
    double played_ = 0;  // seconds since the tween began
    Vector3 input_;      // what the caller asked for: target, origin, amount or factor
    Vector3 from_, to_;  // eased endpoints; for rotations, Euler angles already unwrapped
    Quaternion endRotation_;
    std::function<void(float)> setter_;
    std::vector<Fade> fades_;
};

}  // namespace vx
