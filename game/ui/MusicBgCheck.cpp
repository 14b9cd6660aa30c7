#include "game/ui/MusicBgCheck.h"

#include "game/menus/SavedKeys.h"
#include "platform/audio/AudioSource.h"

namespace vx {

void MusicBgCheck::Start() {
    // A second menu-music object removes itself on waking; it must not sound meanwhile.
    if (gameObject()->destroyed()) return;
    if (SavedKeys::Get(SavedKeys::musicKey) != 0) return;
    if (auto* source = GetComponent<AudioSource>()) source->Play();
}

VX_REFLECT(MusicBgCheck) {}

}  // namespace vx
