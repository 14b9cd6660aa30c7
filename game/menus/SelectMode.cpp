/*
 * Runs the world selection from the stored count of unlocked levels. Start slides the three mode
 * objects in, makes sure both announcement flags exist, then opens worlds by threshold and may
 * show one banner, which a coroutine later takes away. The button handlers record the choice in
 * static members before loading a scene, so the choice outlives this component. The announcement
 * flags live in the preference store, which keeps a banner from repeating on later visits.
 */
#include "game/menus/SelectMode.h"

#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

constexpr float kModeEntranceTime = 0.25f;
constexpr float kEntranceFromY = -500;
// Serves both as the height the banner slides in from and as the height it leaves to.
constexpr float kBannerY = 1000;
constexpr float kBannerSlideTime = 0.8f;
constexpr double kBannerGoneAfter = 0.5;

}  // namespace

void SelectMode::Start() {
    MenuSteps::SlideFrom(mode1Obj.get(), &Vector3::y, kEntranceFromY, kModeEntranceTime, 0.1f,
                         EaseType::spring);
    MenuSteps::SlideFrom(mode2Obj.get(), &Vector3::y, kEntranceFromY, kModeEntranceTime, 0.3f,
                         EaseType::spring);
    MenuSteps::SlideFrom(mode3Obj.get(), &Vector3::y, kEntranceFromY, kModeEntranceTime, 0.5f,
                         EaseType::spring);

    // Absent flags are written as locked first. An absent key reads as empty text, which does not
    // equal the locked word, so without this step the tests below would fail and no banner would
    // appear.
    if (!SavedKeys::Has(SavedKeys::sunkissedtween.name))
        SavedKeys::Set(SavedKeys::sunkissedtween, std::string(SavedKeys::kSunkissedLocked));
    if (!SavedKeys::Has(SavedKeys::internationalTween.name))
        SavedKeys::Set(SavedKeys::internationalTween, std::string(SavedKeys::kInternationalLocked));

    const int u = SavedKeys::Get(SavedKeys::unlockLevels);
    // The higher threshold is tested first, since a count of 11 also passes the test for 6. A
    // count of 8 opens the second world only; a count of 12 opens both but can announce only the
    // third.
    if (u >= kThirdWorldAt) {
        OpenWorld(sunkissedModelLock, sunkissedImg);
        OpenWorld(internationalWatersModeLock, internationalWaterImg);
        // The third world is announced only for counts 11 to 15; from 16 on it opens without a
        // banner and its flag is left as it was.
        if (u < kChallengeAt &&
            SavedKeys::Is(SavedKeys::internationalTween, SavedKeys::kInternationalLocked)) {
            ShowBanner(kThirdWorldText);
            // Stored before the wait begins, so leaving the scene while the banner is up does not
            // bring it back next time.
            SavedKeys::Set(SavedKeys::internationalTween,
                           std::string(SavedKeys::kInternationalUnlocked));
            StartCoroutine(DisableNextModeUnlockObj(kBannerShowTime), "DisableNextModeUnlockObj");
        }
    } else if (u >= kSecondWorldAt) {
        OpenWorld(sunkissedModelLock, sunkissedImg);
        if (SavedKeys::Is(SavedKeys::sunkissedtween, SavedKeys::kSunkissedLocked)) {
            ShowBanner(kSecondWorldText);
            SavedKeys::Set(SavedKeys::sunkissedtween, std::string(SavedKeys::kSunkissedUnlocked));
            StartCoroutine(DisableNextModeUnlockObj(kBannerShowTime), "DisableNextModeUnlockObj");
        }
    }
}

void SelectMode::OpenWorld(const Ref<GameObject>& lock, const Ref<Button>& button) {
    MenuSteps::SetActive(lock, false);
    if (button) button->interactable = true;
}

// Without a banner object this does nothing, yet the caller still marks the world as announced.
void SelectMode::ShowBanner(const std::string& text) {
    if (!nextModeUnlockedObj) return;
    nextModeUnlockedObj->SetActive(true);
    MenuSteps::SlideFrom(nextModeUnlockedObj.get(), &Vector3::y, kBannerY, kBannerSlideTime, 0,
                         EaseType::spring);
    if (nextModeUnlockedText) nextModeUnlockedText->text = text;
}

// With the 5 seconds passed by Start, the banner begins to leave at 5 s and is hidden at 5.5 s;
// that second wait is shorter than the 0.8 s slide. The object is fetched after the first wait,
// not held across it, and only y changes, so x and z keep their place.
Routine SelectMode::DisableNextModeUnlockObj(float waitTime) {
    co_await WaitSeconds{waitTime};
    if (GameObject* banner = nextModeUnlockedObj.get()) {
        Vector3 away = banner->transform()->localPosition();
        away.y = kBannerY;
        Tweener::MoveTo(banner, away,
                        TweenOptions{}.Duration(kBannerSlideTime).Ease(EaseType::spring).Local());
    }
    co_await WaitSeconds{kBannerGoneAfter};
    if (nextModeUnlockedText) nextModeUnlockedText->text.clear();
    MenuSteps::SetActive(nextModeUnlockedObj, false);
}

void SelectMode::Choose(Modetype world) {
    myModeType = world;
    engine().LoadScene("0_LevelSelection");
}

void SelectMode::ForeignModeClicked() {
    Choose(Modetype::foreignLand);
}

void SelectMode::SunKissesModeBtnClicked() {
    Choose(Modetype::sunKissedLand);
}

void SelectMode::InternationalWaterBtnClicked() {
    Choose(Modetype::internationaWaters);
}

// Sets only the mode's name; the world chosen earlier in myModeType stays as it was.
void SelectMode::LoadCampeignMode() {
    modeType = "Campeign";
    engine().LoadScene("LevelSelection");
}

// Below 16 unlocked levels the press is ignored and modeType keeps its earlier value.
void SelectMode::LoadChallengeMode() {
    if (SavedKeys::Get(SavedKeys::unlockLevels) < kChallengeAt) return;
    modeType = "Challenge";
    engine().LoadScene("LevelSelection");
}

VX_REFLECT(SelectMode) {
    t.Static("myModeType", &SelectMode::myModeType);
    t.Static("modeType", &SelectMode::modeType);
    t.Static("sunKissedLandTween", &SelectMode::sunKissedLandTween, std::string("sunkissedtween"));
    t.Static("internationalwaterTween", &SelectMode::internationalwaterTween,
             std::string("internationalTween"));
    t.Field("sunkissedModelLock", &SelectMode::sunkissedModelLock);
    t.Field("internationalWatersModeLock", &SelectMode::internationalWatersModeLock);
    t.Field("sunkissedImg", &SelectMode::sunkissedImg);
    t.Field("internationalWaterImg", &SelectMode::internationalWaterImg);
    t.Field("nextModeUnlockedObj", &SelectMode::nextModeUnlockedObj);
    t.Field("nextModeUnlockedText", &SelectMode::nextModeUnlockedText);
    t.Field("mode1Obj", &SelectMode::mode1Obj);
    t.Field("mode2Obj", &SelectMode::mode2Obj);
    t.Field("mode3Obj", &SelectMode::mode3Obj);
    t.Method("ForeignModeClicked", &SelectMode::ForeignModeClicked);
    t.Method("SunKissesModeBtnClicked", &SelectMode::SunKissesModeBtnClicked);
    t.Method("InternationalWaterBtnClicked", &SelectMode::InternationalWaterBtnClicked);
    t.Method("LoadCampeignMode", &SelectMode::LoadCampeignMode);
    t.Method("LoadChallengeMode", &SelectMode::LoadChallengeMode);
}

}  // namespace vx
