/*
 * MusicCheck flips the saved music setting and its on/off display through SwitchDisplay, then
 * SetMusic starts or stops the sources that belong to the active scene. Sources are found by
 * object name, so renaming those objects in a scene cuts them off from the switch.
 */
#include "game/ui/MusicMute.h"

#include "game/menus/SavedKeys.h"
#include "game/ui/SwitchDisplay.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

constexpr const char* kMenuScene = "0_MenuScene";
constexpr const char* kMenuMusic = "MenuBgSound";
constexpr const char* kLevelSounds[] = {"bgSound", "helicopterSound", "ambiance"};
constexpr int kLevelScenes = 20;

void PlayOrStop(Engine& engine, const char* objectName, bool play) {
    GameObject* g = engine.Find(objectName);
    AudioSource* source = g ? g->GetComponent<AudioSource>() : nullptr;
    // A scene need not contain every named sound; a missing object or source is skipped.
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

}  // namespace

bool MusicMute::IsLevelMusicScene(const std::string& scene) {
    if (scene == "TutorialHelp1" || scene == "TutorialHelp2") return true;
    // Matches whole names from "Level0" to "Level19"; "Level20" is not a level music scene.
    for (int i = 0; i < kLevelScenes; ++i)
        if (scene == "Level" + std::to_string(i)) return true;
    return false;
}

void MusicMute::Start() {
    // Only the display is brought in line with the saved setting here; no sound is started or
    // stopped.
    SwitchDisplay::Show(SavedKeys::Get(SavedKeys::musicKey), musicOn, musicOff);
}

void MusicMute::MusicCheck() {
    const int next = SwitchDisplay::Toggle(SavedKeys::musicKey, musicOn, musicOff);
    // A negative result is no new setting, so the sound is left as it is.
    if (next >= 0) SetMusic(next == SwitchDisplay::kOn);
}

void MusicMute::SetMusic(bool on) {
    const std::string& scene = engine().activeSceneName();
    if (scene == kMenuScene) {
        PlayOrStop(engine(), kMenuMusic, on);
    } else if (IsLevelMusicScene(scene)) {
        for (const char* name : kLevelSounds) PlayOrStop(engine(), name, on);
    }
}

VX_REFLECT(MusicMute) {
    t.Field("musicOnTxt", &MusicMute::musicOnTxt);
    t.Field("musicOffTxt", &MusicMute::musicOffTxt);
    t.Field("musicOn", &MusicMute::musicOn);
    t.Field("musicOff", &MusicMute::musicOff);
    t.Method("MusicCheck", &MusicMute::MusicCheck);
}

}  // namespace vx
