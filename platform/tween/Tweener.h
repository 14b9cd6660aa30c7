#pragma once
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOptions.h"

namespace vx {

class GameObject;

// Starts tweens on game objects. Each call adds a Tween component to the object and returns
// it (nullptr, with a log line, for a missing object, a template or an object being
// destroyed). Choices, where tween libraries differ:
// - "To" and "by" tweens take their start value when the delay is over; "from" tweens jump
//   to the given value at the call and play back to the value the object had then.
// - Rotations are Euler angles in degrees. RotateTo/RotateFrom go the short way on each axis
//   (at most 180 degrees; exactly 180 turns positive) and end on exactly the asked rotation;
//   RotateBy turns the full amount.
// - A new tween never cancels a running one of the same kind unless options.replace is set:
//   both run, and the one made later writes last.
// - Scale is always local; options.isLocal only affects moves and rotations.
class Tweener {
  public:
    static Tween* MoveTo(GameObject* object, const Vector3& position,
                         const TweenOptions& options = {});
    static Tween* MoveFrom(GameObject* object, const Vector3& position,
                           const TweenOptions& options = {});
    // Along the object's own axes as they are when the tween begins.
    static Tween* MoveBy(GameObject* object, const Vector3& amount,
                         const TweenOptions& options = {});
    // Along the axes of the chosen space (world, or the parent's when local).
    static Tween* MoveAdd(GameObject* object, const Vector3& amount,
                          const TweenOptions& options = {});

    static Tween* RotateTo(GameObject* object, const Vector3& eulerAngles,
                           const TweenOptions& options = {});
    static Tween* RotateFrom(GameObject* object, const Vector3& eulerAngles,
                             const TweenOptions& options = {});
    static Tween* RotateBy(GameObject* object, const Vector3& degrees,
                           const TweenOptions& options = {});

    static Tween* ScaleTo(GameObject* object, const Vector3& scale,
                          const TweenOptions& options = {});
    static Tween* ScaleFrom(GameObject* object, const Vector3& scale,
                            const TweenOptions& options = {});
    // Multiplies each axis of the scale by the factor's.
    static Tween* ScaleBy(GameObject* object, const Vector3& factor,
                          const TweenOptions& options = {});
    // A decaying wobble of up to `amount` per axis that ends on the starting scale. The
    // duration argument wins over options.duration; options.ease is not used.
    static Tween* PunchScale(GameObject* object, const Vector3& amount, float duration,
                             TweenOptions options = {});

    // Eases a number from `from` to `to`, handing each value to onValue and to
    // options.onUpdate (a method with a float argument). Without either it still runs its
    // time and its completion call. `host` owns the tween: it pauses and dies with it.
    static Tween* ValueTo(GameObject* host, float from, float to,
                          std::function<void(float)> onValue, const TweenOptions& options = {});
    static Tween* ValueTo(GameObject* host, float from, float to, const TweenOptions& options);

    // Fades every AlphaTarget component of the object. An object without one logs a line;
    // the tween still runs its time and its completion call.
    static Tween* FadeTo(GameObject* object, float alpha, const TweenOptions& options = {});
    static Tween* FadeFrom(GameObject* object, float alpha, const TweenOptions& options = {});

    // Stops the object's tweens where they are, without completion calls.
    static void Stop(GameObject* object, bool includeChildren = false);
    // The object's first tween that is neither finished nor disabled, or nullptr.
    static Tween* FindRunning(GameObject* object);
    // The object's unfinished tweens, disabled ones included, in creation order.
    static std::vector<Tween*> Tweens(GameObject* object);

  private:
    static Tween* Make(const char* operation, GameObject* object, TweenKind kind, Tween::Mode mode,
                       const Vector3& input, const TweenOptions& options,
                       std::function<void(float)> setter = {});
};

}  // namespace vx
