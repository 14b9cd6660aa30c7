/*
 * Creates a looping audio source and plays one of two clips on it, picked by a saved choice,
 * unless the music switch is off.
 */
#include "game/ui/playBgSound.h"

#include "game/menus/SavedKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace vx {

void playBgSound::Awake() {
    bg = gameObject()->AddComponent<AudioSource>();
    bg->playOnAwake = false;  // showing the object again must not bypass the music switch
    bg->loop = true;
    bg->volume = vol;
    PlayLooped(a);
}

// Clip a was already set in Awake, so a choice other than 0 or 1 leaves it in place.
void playBgSound::Start() {
    const int choice = SavedKeys::Get(SavedKeys::PlaybgSound);
    if (choice == 1)
        PlayLooped(b);
    else if (choice == 0)
        PlayLooped(a);
}

void playBgSound::PlayLooped(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = bg.get();
    if (!source) return;
    source->clip = clip;
    source->loop = true;
    // The clip is set even with music off, ready for a later Play.
    if (SavedKeys::Get(SavedKeys::musicKey) == 0) source->Play();
}

VX_REFLECT(playBgSound) {
    t.Field("bg", &playBgSound::bg);
    t.Field("a", &playBgSound::a);
    t.Field("b", &playBgSound::b);
    t.Field("vol", &playBgSound::vol);
}

}  // namespace vx
