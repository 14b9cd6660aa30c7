#pragma once
#include "platform/core/Object.h"

namespace vx {

class GameObject;
struct IntKey;

// The shared rules of the sound and music switches: stored 0 is on, 1 is off, and any other
// stored value is left alone, shown as it was and never toggled.
class SwitchDisplay {
  public:
    static constexpr int kOn = 0;
    static constexpr int kOff = 1;

    // Shows `on` and hides `off` for 0, the reverse for 1; other values change nothing.
    static void Show(int stored, const Ref<GameObject>& on, const Ref<GameObject>& off);
    // The value a press stores: 1 for 0, 0 for 1, and -1 (nothing to do) for anything else.
    static int Toggled(int stored);
    // A press of the switch on `key`: stores and shows the toggled value and returns it, or
    // returns -1 and changes nothing when the stored value is neither 0 nor 1.
    static int Toggle(const IntKey& key, const Ref<GameObject>& on, const Ref<GameObject>& off);
};

}  // namespace vx
