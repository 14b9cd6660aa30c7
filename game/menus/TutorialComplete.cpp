/*
 * Shows the tutorial's result and leads on to the next scene. Start reveals the stars, picks the
 * closing text, clears the tutorial flags and lets the ad manager act if there is one. OnNext
 * starts the background fade and loads the next scene after a short delay. The stored
 * playedTutorial value decides both the text and the destination, so the two agree as long as it
 * does not change in between.
 */
#include "game/menus/TutorialComplete.h"

#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/StarReveal.h"
#include "game/ui/BgFade.h"
#include "platform/audio/AudioClip.h"

namespace vx {

void TutorialComplete::Start() {
    if (tutorialPage) tutorialPage->SetActive(true);
    starsAchieved = kStars;
    // Hidden before the sequence starts, so that stars left active in the scene do not show ahead
    // of their reveal.
    StarReveal::HideAll(stars);
    StartCoroutine(
        StarReveal::Play({stars, particles, starSound, transform()->position()}, starsAchieved),
        "StarSequence");
    const bool played = SavedKeys::Get(SavedKeys::playedTutorial) != 0;
    if (tutorial1Text) tutorial1Text->SetActive(!played);
    if (tutorial2Text) tutorial2Text->SetActive(played);
    // These flags are static and would otherwise stay set in the scenes that follow.
    GameManager::istutorial = false;
    GameManager::istutorial2 = false;
    if (AdManager::instance)
        AdManager::instance->RunActions(AdManager::PageType::LC,
                                        SavedKeys::Get(SavedKeys::selectedLevel),
                                        SavedKeys::Get(SavedKeys::totalScore, 0));
}

// Does nothing if the fade object or its component is absent; the delayed load goes ahead
// regardless.
void TutorialComplete::FadeOutBg() {
    if (GameObject* fade = engine().Find("BgFadeObj"))
        if (auto* bg = fade->GetComponent<BgFade>()) bg->FadeOut();
}

void TutorialComplete::OnNext() {
    FadeOutBg();
    // The method is named by text, so renaming it means changing this string too.
    Invoke("LoadOnNext", kNextDelay);
}

void TutorialComplete::LoadOnNext() {
    // The loading screen opens whatever its target still names.
    engine().LoadScene(SavedKeys::Get(SavedKeys::playedTutorial) != 0 ? "0_GunSelection"
                                                                      : "0_Loading");
}

VX_REFLECT(TutorialComplete) {
    t.Field("tutorialPage", &TutorialComplete::tutorialPage);
    t.Field("tutorial1Text", &TutorialComplete::tutorial1Text);
    t.Field("tutorial2Text", &TutorialComplete::tutorial2Text);
    t.Field("stars", &TutorialComplete::stars);
    t.Field("particles", &TutorialComplete::particles);
    t.Field("starSound", &TutorialComplete::starSound);
    t.Field("starsAchieved", &TutorialComplete::starsAchieved);
    t.Method("OnNext", &TutorialComplete::OnNext);
    t.Method("LoadOnNext", &TutorialComplete::LoadOnNext);
    t.Method("FadeOutBg", &TutorialComplete::FadeOutBg);
}

}  // namespace vx
