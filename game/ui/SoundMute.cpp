/*
 * Ties the sound switch to its saved key: the stored state is shown at start and a press flips it,
 * with the rules for both kept in SwitchDisplay.
 */
#include "game/ui/SoundMute.h"

#include "game/menus/SavedKeys.h"
#include "game/ui/SwitchDisplay.h"
#include "platform/ui/Text.h"

namespace vx {

void SoundMute::Start() {
    SwitchDisplay::Show(SavedKeys::Get(SavedKeys::soundKey), soundOn, soundOff);
}

void SoundMute::SoundCheck() {
    SwitchDisplay::Toggle(SavedKeys::soundKey, soundOn, soundOff);
}

VX_REFLECT(SoundMute) {
    t.Field("soundOnTxt", &SoundMute::soundOnTxt);
    t.Field("SoundOffTxt", &SoundMute::SoundOffTxt);
    t.Field("soundOn", &SoundMute::soundOn);
    t.Field("soundOff", &SoundMute::soundOff);
    t.Method("SoundCheck", &SoundMute::SoundCheck);
}

}  // namespace vx
