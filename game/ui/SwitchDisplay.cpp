/*
 * Holds the switch logic without any state of its own: a press reads the saved value, works out
 * the opposite, stores it and then shows it.
 */
#include "game/ui/SwitchDisplay.h"

#include "game/menus/SavedKeys.h"
#include "platform/core/GameObject.h"

namespace vx {

void SwitchDisplay::Show(int stored, const Ref<GameObject>& on, const Ref<GameObject>& off) {
    if (stored != kOn && stored != kOff) return;
    if (on) on->SetActive(stored == kOn);
    if (off) off->SetActive(stored == kOff);
}

int SwitchDisplay::Toggled(int stored) {
    if (stored == kOn) return kOff;
    if (stored == kOff) return kOn;
    return -1;
}

int SwitchDisplay::Toggle(const IntKey& key, const Ref<GameObject>& on,
                          const Ref<GameObject>& off) {
    const int next = Toggled(SavedKeys::Get(key));
    // An unknown value ends here, so -1 is never saved as a setting.
    if (next < 0) return next;
    SavedKeys::Set(key, next);
    Show(next, on, off);
    return next;
}

}  // namespace vx
