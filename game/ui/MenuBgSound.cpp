/*
 * The static created flag spans scenes and decides whether a waking copy stays or goes.
 */
#include "game/ui/MenuBgSound.h"

namespace vx {

namespace {
constexpr const char* kLoadingScene = "0_Loading";
}  // namespace

void MenuBgSound::Awake() {
    if (created) {
        engine().Destroy(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    created = true;
}

void MenuBgSound::OnSceneLoaded(const std::string& sceneName) {
    // A duplicate already being destroyed must not clear the flag for the surviving copy.
    if (sceneName != kLoadingScene || gameObject()->destroyed()) return;
    engine().Destroy(gameObject());
    // Cleared so that the next copy to wake is kept.
    created = false;
}

VX_REFLECT(MenuBgSound) {
    t.Static("created", &MenuBgSound::created);
}

}  // namespace vx
