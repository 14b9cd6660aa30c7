/*
 * Runs a level from its intro card to victory, defeat or revival. Awake sets up the texts, theme
 * and level root, and the continue methods then bring up the HUD and aiming. CheckTargets compares
 * the shared EnemyCount with the current area's target and either sends the helicopter on or
 * starts the victory. GameOver starts a defeat whose countdown, run by Update, ends in the fail
 * scene unless Revive stops it. Delayed steps go through Invoke by method name, so renaming such a
 * method means changing those strings too.
 */
#include "game/play/GameManager.h"

#include "game/ads/AdManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/CivilianHealthManager.h"
#include "game/play/HUD.h"
#include "game/play/HelicopterManager.h"
#include "game/play/Introduction.h"
#include "game/play/PlayerPose.h"
#include "game/play/TextTyper.h"
#include "game/play/TutorialScenes.h"
#include "game/ui/ObjectRotateTo.h"
#include "game/weapons/BulletPointRayCast.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/RotationController.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// Title, objective and hurt value of each level, indexed from 0: level 6 is entry 5, "Subway
// Mode:" with 2.5. SwitchLevel copies the third value to PlayerHurtValueForEnemies.
const GameManager::LevelInfo kLevels[20] = {
    {"Mission Objective:", "Eliminate all Zombies that have taken over the city.", 4.0f},
    {"Mission Objective:", "Kill the Zombies around the city.", 1.0f},
    {"Mission Objective:", "Kill the Zombies and save the civilians.", 3.0f},
    {"Mission Objective:", "Find the Zombies and shoot them all.", 2.5f},
    {"Mission Objective:", "Shoot Zombies and kill them to end terror.", 4.0f},
    {"Subway Mode:",
     "Civilians Killing Area:\nStop the civilians killing while shooting down all the Zombies.",
     2.5f},
    {"Indian Ocean:", "Stop the civilians killing, kill all the Zombies & get rewarded.", 3.5f},
    {"Subway Mode:",
     "Civilians Killing Area\nStop the civilians killing while shooting down all the Zombies.",
     1.9f},
    {"Indian Ocean:", "Stop the civilians killing, kill all the Zombies & get rewarded.", 3.0f},
    {"Caribbean Sea:", "Kill the Zombies at port area to complete the mission.", 3.5f},
    {"Crime City:", "Eliminate all the Zombies hiding in the city.", 3.5f},
    {"Terror City:", "Shoot Zombies and kill them to end terror.", 3.0f},
    {"Civilians Killing Area:", "Stop the civilians killing while shooting down all the Zombies.",
     2.5f},
    {"Indian Ocean:", "Stop the civilians killing, kill all the Zombies & get rewarded.", 3.0f},
    {"Caribbean Sea:", "Kill the Zombies at port area to complete the mission.", 3.0f},
    {"Terror City:", "Shoot Zombies and kill them to end terror.", 3.0f},
    {"Indian Ocean:", "Stop the weapon export, kill all the Zombies & get rewarded.", 3.0f},
    {"Subway Mode:", "Weapon Transport Area\nStop the train while shooting down all the Zombies.",
     3.0f},
    {"Subway Mode:", "Weapon Transport Area\nStop the train while shooting down all the Zombies.",
     3.0f},
    {"Indian Ocean:", "Stop the weapon export, kill all the Zombies & get rewarded.", 3.0f},
};

const char* kTutorial1Title = "Welcome Soldier:";
const char* kTutorial1Objective =
    "The Dockyard is taken over by Zombies. You are assigned for a special mission to save "
    "civilians. Kill all Zombies!";
const char* kTutorial1Second =
    "But before you start, let\u2019s check your skills and go through the tutorials, which may "
    "help you in the game.";
const char* kTutorial2Objective =
    "Let\u2019s check your skills and go through the tutorials,\nwhich may help you in the game.";

// Where TweenCameraAway takes the camera, relative to its parent, for victory and defeat alike.
const Vector3 kEndCameraPosition{0, 0, 5.75f};
const Vector3 kEndCameraAngles{357, 205.46f, 0};

// The selected level as the level controller uses it: a level of the game, or 0 (none) for
// anything else a scenario or a stray value may have put there.
int SelectedLevel() {
    // Both ends of the range are kept: 20 stays 20, while 21 and -1 become 0.
    const int n = LevelSelection::selectedLevel;
    return n >= 0 && n <= static_cast<int>(std::size(kLevels)) ? n : 0;
}

// These small helpers treat an empty reference as nothing to do, so callers pass scene fields
// without testing them first.
void Fade(const Ref<Image>& g, float alpha, float duration) {
    if (g) g->CrossFadeAlpha(alpha, duration, false);
}
void Fade(const Ref<Text>& g, float alpha, float duration) {
    if (g) g->CrossFadeAlpha(alpha, duration, false);
}
void SetActive(const Ref<GameObject>& g, bool v) {
    if (g) g->SetActive(v);
}
// Null when g is empty as well as when no T is found, so callers test the result.
template <class T>
T* Under(const Ref<GameObject>& g) {
    return g ? g->GetComponentInChildren<T>(true) : nullptr;
}
void EnableTyper(const Ref<Text>& text) {
    if (!text) return;
    if (auto* typer = text->gameObject()->GetComponent<TextTyper>()) typer->SetEnabled(true);
}

}  // namespace

// Clamps where SwitchLevel ignores: index -3 gives entry 0 and 25 gives entry 19, so the reference
// returned is valid for any index.
const GameManager::LevelInfo& GameManager::LevelTable(int index) {
    return kLevels[index < 0 ? 0 : (index > 19 ? 19 : index)];
}

// ---------------------------------------------------------------- set-up

void GameManager::Awake() {
    ResetValues();
    myCamera = engine().FindWithTag("MainCamera");
    // The tutorial texts go in before ShowIntroText, which picks its delay by whether the title is
    // empty.
    SwitchTutorialLevel();
    Fade(levelIntroImage, 0, 0.01f);
    Fade(levelIntroText, 0, 0.01f);
    SetActive(ContinueGameBtn, false);
    ShowIntroText();
    // A tutorial keeps aiming off until its card is dismissed and skips ActivateTheme, whose
    // SwitchLevel would overwrite the tutorial texts.
    if (istutorial || istutorial2)
        DisableControlSwipe();
    else
        ActivateTheme();
}

// These counters are static and outlive a scene, so without this a new level would carry on from
// the last one's kills and reward.
void GameManager::ResetValues() {
    enemiesKilled = 0;
    headShot = 0;
    levelReward = 0;
}

void GameManager::ActivateTheme() {
    // Turns the level number into an index: level 6 becomes 5, and no level becomes -1, which
    // matches no theme, table entry or root below. The testing number is used as it stands, so it
    // is already an index.
    currentLevel = isTesting ? testingLevelNum : SelectedLevel() - 1;
    SwitchLevel(currentLevel);
    if (Introduction::instance) Introduction::instance->EnableIntroSet(currentLevel);
    // The scene named "Tutorial" keeps the look it was built with.
    if (engine().activeSceneName() != "Tutorial") {
        auto apply = [&](const Ref<GameObject>& theme, const std::shared_ptr<Material>& sky,
                         const Color& fog) {
            SetActive(theme, true);
            RenderSettings::SetSkybox(sky);
            RenderSettings::SetFogColor(fog);
        };
        // Five levels share a theme: level 7 has index 6 and gets Theme2. Indexes 15 to 19 match
        // no branch, so sky and fog stay as they are.
        if (currentLevel >= 0 && currentLevel <= 4)
            apply(Theme1, skybox1, fogColor1);
        else if (currentLevel >= 5 && currentLevel <= 9)
            apply(Theme2, skybox2, fogColor2);
        else if (currentLevel >= 10 && currentLevel <= 14)
            apply(Theme3, skybox3, fogColor3);
    }
    // The scene's list may be shorter than the level table or have empty entries, so both are
    // tested before use.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(allLevels.size()) &&
        allLevels[static_cast<size_t>(currentLevel)]) {
        GameObject* root = allLevels[static_cast<size_t>(currentLevel)].get();
        root->SetActive(true);
        // CheckTargets reads its targets through this instance, so it has to point at the root
        // just activated.
        if (auto* hm = root->GetComponent<HelicopterManager>()) HelicopterManager::_instance = hm;
    }
}

// An index outside the table leaves the texts and the hurt value unchanged, as with the -1 of no
// selected level.
void GameManager::SwitchLevel(int index) {
    if (index < 0 || index > 19) return;
    const LevelInfo& info = kLevels[index];
    if (levelNameText) levelNameText->text = info.title;
    if (levelIntroText) levelIntroText->text = info.objective;
    PlayerHurtValueForEnemies = info.hurt;
    // Indexes 0 and 1 are levels 1 and 2: gun changing is off there while the saved onTimeLauncer
    // is 0.
    if (index <= 1 && SavedKeys::Get(SavedKeys::onTimeLauncer) == 0)
        if (HUD* hud = Hud(); hud && hud->gunChangeButton) hud->gunChangeButton->SetEnabled(false);
}

void GameManager::Start() {
    _instance = this;
    playerHealth = 100;
    // EnemyCount, sendAlert and the two result flags are static. Left over from the last level, a
    // set isLevelComplete or isLevelFailed would make DefeatCanStart refuse a defeat in this one.
    EnemyCount = 0;
    currentArea = 0;
    sendAlert = false;
    isLevelComplete = false;
    isLevelFailed = false;
    defeatRunning_ = false;
    // The HUD stays hidden behind the intro card; ContinueGame or one of the later continue
    // methods shows it.
    SetActive(fadeBg, false);
    SetActive(_hud, false);
    if (AdManager::instance)
        AdManager::instance->RunActions(AdManager::PageType::InGame, LevelSelection::selectedLevel,
                                        0);
}

// ---------------------------------------------------------------- intro card

void GameManager::ShowIntroText() {
    Fade(levelIntroImage, 1, 1);
    Fade(levelIntroText, 1, 1);
    Fade(levelIntroText, 0, 0.01f);
    EnableTyper(levelNameText);
    // With an empty title there is nothing to wait for and the objective shows at once; otherwise
    // the title has 2.5 seconds to itself.
    if (levelNameText && levelNameText->text.empty())
        ShowDetailText();
    else
        Invoke("ShowDetailText", 2.5f);
}

void GameManager::ShowDetailText() {
    EnableTyper(levelIntroText);
    Fade(levelIntroText, 1, 1);
}

void GameManager::OpenSecondCard() {
    SetActive(levelIntroObjects2, true);
    EnableTyper(levelIntroText2);
}

// Leaves the first intro card. The first tutorial and levels 2 and 3 open a second card and level
// 4 a popup, and their own continue methods bring up the HUD. The second tutorial gets the HUD at
// once, other levels after one second.
void GameManager::ContinueGame() {
    SetActive(levelIntroObjects, false);
    // Enabling the component runs its OnEnable, which starts the drain. One left disabled in the
    // scene therefore loses nothing while the card is being read.
    if (CivilianHealthBar)
        if (auto* c = CivilianHealthBar->gameObject()->GetComponent<CivilianHealthManager>())
            c->SetEnabled(true);
    if (istutorial) {
        OpenSecondCard();
    } else {
        if (!istutorial2 && Introduction::instance)
            Introduction::instance->Invoke("StartLevelNow", 1.0f);
        // This is the level number counted from 1, not the index in currentLevel: 4 here is
        // currentLevel 3.
        const int n = LevelSelection::selectedLevel;
        if (n == 2) {
            OpenSecondCard();
        } else if (istutorial2) {
            // The second tutorial's HUD: aiming and the fire button, no intro help.
            SetActive(_hud, true);
            EnableControl();
            ClearBloodOverlay();
        } else if (n == 4) {
            SetActive(level4Popup, true);
        } else if (n == 3) {
            OpenSecondCard();
        } else {
            Invoke("EnableHud", 1.0f);
            ClearBloodOverlay();
        }
    }
    if (swipeHelp && istutorial2) swipeHelp->SetActive(false);
}

// The delayed form of showing the HUD, called by name so that the card has a second to go away.
// Calling it with the HUD already up does no harm, as it only sets both parts on again.
void GameManager::EnableHud() {
    SetActive(_hud, true);
    EnableControl();
}

void GameManager::ClearBloodOverlay() {
    if (HUD* hud = Hud(); hud && hud->bloodSplatter)
        hud->bloodSplatter->CrossFadeAlpha(0, 0.01f, false);
}

// ---------------------------------------------------------------- kill targets and victory

HUD* GameManager::Hud() const {
    // The HUD registers itself when it starts, which may be after this controller's set-up or
    // never while its object is hidden; the scene's own reference always works.
    if (HUD::_instance) return HUD::_instance.get();
    return _hud ? _hud->GetComponent<HUD>() : nullptr;
}

// The second tutorial has a root of its own outside allLevels. The result may be null, for an
// index out of range or an empty entry.
GameObject* GameManager::ActiveLevelRoot() const {
    if (istutorial2) return tutorialLevel.get();
    if (currentLevel >= 0 && currentLevel < static_cast<int>(allLevels.size()))
        return allLevels[static_cast<size_t>(currentLevel)].get();
    return nullptr;
}

// Looks the manager up through the level root on each call, so it does not depend on
// HelicopterManager::_instance having been set.
HelicopterManager* GameManager::ActiveHelicopterManager() const {
    GameObject* root = ActiveLevelRoot();
    return root ? root->GetComponent<HelicopterManager>() : nullptr;
}

// Decides whether the current area is cleared. currentArea counts from 1, and 0 means that no area
// has been reached. With targets {3, 5} in area 1, two kills return early; the third resets the
// count and schedules the next flight, and as 1 < 2 the level goes on. In area 2 the fifth kill
// passes the last test and runs the victory part.
void GameManager::CheckTargets() {
    if (currentArea == 0) return;
    HelicopterManager* hm = HelicopterManager::_instance.get();
    if (!hm) return;
    const auto& targets = hm->allTargetsList;
    const int idx = currentArea - 1;
    // An area beyond the target list has no goal to meet; the test also keeps the next line inside
    // the list.
    if (idx >= static_cast<int>(targets.size())) return;
    if (EnemyCount < targets[static_cast<size_t>(idx)]) return;

    if (CamZoom::instance) CamZoom::instance->ZoomOut();
    // The next area counts from zero. The reset also keeps a second call from clearing the same
    // area again when its target is above 0.
    EnemyCount = 0;
    // This is scheduled after the last area too: DisableControls below switches the manager off
    // now, and this call switches it on again a second later.
    Invoke("ActivateHelicopterWayPoints", 1.0f);
    // Comes back after each cleared area until DisableAllHelps sets helpDone.
    if (istutorial2 && !helpDone) Invoke("ShowBulletTutorial", 0.1f);
    if (currentArea < static_cast<int>(targets.size())) return;

    if (!istutorial2) SetActive(_hud, false);
    if (auto* guns = Under<CurrentGunHandling>(allPlayerGuns)) guns->StopShoot();
    DisableControls();
    // From here DefeatCanStart refuses, so a late hit or an emptied civilian bar cannot turn the
    // win into a defeat.
    isLevelComplete = true;
    if (istutorial2) SavedKeys::Set(SavedKeys::playedTutorial, 1);
    // Raises the unlocked level only when the newest one was won. With 4 stored, winning level 4
    // stores 5; with 5 stored, winning level 2 again changes nothing. The second tutorial counts
    // as level 1.
    if (!istutorial) {
        const int n = PlayedLevelNumber();
        if (SavedKeys::Get(SavedKeys::unlockLevels) <= n)
            SavedKeys::Set(SavedKeys::unlockLevels, n + 1);
    }
    Invoke("ChangeCamera", 1.0f);
    // With its helps still open, the second tutorial stops here; DisableAllHelps then schedules
    // the victory itself.
    if (istutorial2 && !isTutorial2_Completed) return;
    SetActive(swipeHelp, false);
    SetActive(shootHelp, false);
    // Timed from the last kill: the camera leaves after 1 second, the victory animation shows
    // after 3 and the level ends after 6.
    Invoke("CallVictoryAnimation", 3.0f);
    Invoke("CallLevelComplete", 6.0f);
}

void GameManager::ActivateHelicopterWayPoints() {
    if (HelicopterManager* hm = ActiveHelicopterManager()) hm->SetEnabled(true);
}

// Both tutorials count as level 1, whatever level is selected.
int GameManager::PlayedLevelNumber() {
    return istutorial || istutorial2 ? 1 : SelectedLevel();
}

// Reads the pose number that the player's Animator holds, not a number of players. A 0 may also
// mean that there is no player or no Animator.
int GameManager::PlayerCount() const {
    auto* anim = mainPlayer ? mainPlayer->GetComponent<Animator>() : nullptr;
    return anim ? anim->GetInteger(PlayerPose::kParameter) : 0;
}

void GameManager::SetPlayerCount(int value) {
    if (auto* anim = mainPlayer ? mainPlayer->GetComponent<Animator>() : nullptr)
        anim->SetInteger(PlayerPose::kParameter, value);
}

// Move and turn are separate tweens: the turn is done after 2 seconds while the move goes on to 6.
// Both use local space, which GameOver also uses when it saves the pose for Revive.
void GameManager::TweenCameraAway() {
    if (!myCamera) return;
    TweenOptions move;
    move.Duration(6).Ease(EaseType::easeOutExpo).Local(true);
    Tweener::MoveTo(myCamera.get(), kEndCameraPosition, move);
    TweenOptions turn;
    turn.Duration(2).Ease(EaseType::easeOutExpo).Local(true);
    Tweener::RotateTo(myCamera.get(), kEndCameraAngles, turn);
}

void GameManager::ChangeCamera() {
    // Loops over pointers to the two fields, so no reference is copied and either may be empty.
    for (const auto* fan : {&fanTop, &fanBehind})
        if (*fan)
            if (auto* r = (*fan)->GetComponent<ObjectRotateTo>()) r->SetEnabled(true);
    SetActive(interior, true);
    if (auto* zoom = myCamera ? myCamera->GetComponent<CamZoom>() : nullptr) zoom->ZoomOut();
    winRandomAnim = engine().random().Range(0, 3);
    // The current pose is read before it is replaced: 1 leads to kVictory1, any other value,
    // including the 0 of a missing Animator, to kVictory2.
    SetPlayerCount(PlayerCount() == 1 ? PlayerPose::kVictory1 : PlayerPose::kVictory2);
    TweenCameraAway();
}

void GameManager::CallVictoryAnimation() {
    SetActive(victoryAnimation, true);
    SetActive(fadeBg, true);
}

// Ends a won level. A normal level leaves the scene: below 20 for the level-completed scene, from
// 20 on for the menu by way of the loading scene. A tutorial stays in its scene and opens its own
// popup.
void GameManager::CallLevelComplete() {
    if (!istutorial && !istutorial2) {
        if (LevelSelection::selectedLevel < 20) {
            engine().LoadScene("0_LevelCompleted");
        } else {
            // The target is stored before the loading scene is requested, as in LoadTutorial2.
            Loading::nextlevel = "0_MenuScene";
            engine().LoadScene("0_Loading");
        }
        return;
    }
    Ref<GameObject> popup;
    if (istutorial) {
        if (auto* rc = Under<RotationController>(mainHelicopter)) rc->SetEnabled(false);
        popup = tutorialLevelCompletePopup1;
    } else {
        if (auto* rc = Under<RotationController>(mainHelicopter)) rc->SetEnabled(false);
        if (tutorialLevel)
            if (auto* hm = tutorialLevel->GetComponent<HelicopterManager>()) hm->SetEnabled(false);
        popup = tutorialLevelCompletePopup2;
    }
    SetActive(victoryAnimation, false);
    // The flight that CheckTargets scheduled may have switched the helicopter manager on again
    // since the win, so the controls are turned off once more.
    DisableControls();
    // Just the first gun in the list is handled here; the others keep their state.
    if (auto* guns = Under<CurrentGunHandling>(allPlayerGuns))
        if (!guns->guns.empty() && guns->guns[0])
            if (auto* bp = guns->guns[0]->GetComponentInChildren<BulletPointRayCast>(true))
                bp->SetEnabled(false);
    SetActive(popup, true);
}

// ---------------------------------------------------------------- defeat

bool GameManager::DefeatCanStart() const {
    return !isLevelFailed && !isLevelComplete && !defeatRunning_;
}

// Defeat by loss of the civilians, called when their bar is empty. The test comes before the
// panel, so a refused defeat shows nothing; GameOver repeats it because it can also be called on
// its own.
void GameManager::FatalHit() {
    if (!DefeatCanStart()) return;
    SetActive(civilansKilledPanel, true);
    GameOver();
}

void GameManager::GameOver() {
    if (!DefeatCanStart()) return;
    // Set before the rest, so further fatal hits during the death scene are ignored. Revive clears
    // it.
    defeatRunning_ = true;
    SetActive(_hud, false);
    if (HUD* hud = Hud()) {
        SetActive(hud->cursor1, false);
        SetActive(hud->cursor2, false);
        SetActive(hud->cursor3, false);
    }
    if (auto* guns = Under<CurrentGunHandling>(allPlayerGuns)) guns->StopShoot();
    // Must come before DisableControls, which switches the helicopter manager off: HoldTravel
    // would then find it idle, and a flight under way would not resume after a revival.
    HoldTravel();
    DisableControls();
    SetPlayerCount(PlayerPose::kDeath);
    // Saved before the tween starts to move the camera, since Revive brings it back to exactly
    // this pose.
    if (myCamera) {
        cameraPrevpos = myCamera->transform()->localPosition();
        cameraPrevRot = myCamera->transform()->localRotation();
    }
    TweenCameraAway();
    // Leaves 4 seconds for the death pose and the camera move before the continue popup opens and
    // the countdown begins.
    Invoke("CallPreLevelFail", 4.0f);
    for (const auto* fan : {&fanTop, &fanBehind})
        if (*fan)
            if (auto* r = (*fan)->GetComponent<ObjectRotateTo>()) r->SetEnabled(true);
    SetActive(interior, true);
    if (auto* zoom = myCamera ? myCamera->GetComponent<CamZoom>() : nullptr) zoom->ZoomOut();
}

// Remembers in travelHeld_ that the helicopter was flying, or was due to set off within the second
// after a cleared area, so that Revive can send it on.
void GameManager::HoldTravel() {
    HelicopterManager* hm = ActiveHelicopterManager();
    // A second call while dying finds the flight held already.
    travelHeld_ = travelHeld_ || (hm && hm->enabled()) || IsInvoking("ActivateHelicopterWayPoints");
    // The flight to the next area waits for the revival rather than setting off mid-death.
    CancelInvoke("ActivateHelicopterWayPoints");
}

void GameManager::CallPreLevelFail() {
    sendAlert = false;
    SetActive(prelevelfailPopup, true);
    // Lets Update begin lowering the countdown bar.
    prelvlfail = true;
}

// Runs the countdown to the level's failure while prelvlfail is set. The bar drops one step per
// Update call, so its length is counted in frames rather than seconds.
void GameManager::Update() {
    if (!prelvlfail || !prelvlFailProgressBar) return;
    Image* bar = prelvlFailProgressBar.get();
    bar->SetFillAmount(bar->fillAmount() - kCountdownStep);
    // Once: while a pause holds time, the call waits and the bar keeps reading empty.
    if (bar->fillAmount() <= 0 && !isLevelFailed) {
        // Set as soon as the bar is empty, half a second before the scene changes; it also keeps
        // the next frames from scheduling the call again.
        isLevelFailed = true;
        Invoke("CallLevelFail", 0.5f);
    }
}

void GameManager::CallLevelFail() {
    engine().LoadScene("0_LevelFailed");
}

// ---------------------------------------------------------------- continue

void GameManager::WatchVideoSuccesEvent() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    Ref<GameManager> self = this;
    ads->ShowRewardVideoWithCallback([self](bool watched) {
        // An answer after the countdown, or after the level scene has gone, is too late.
        if (watched && self) self->Revive();
    });
}

// Revives without a video, under the same countdown test in Revive.
void GameManager::WatchVideoTest() {
    Revive();
}

// Takes back what GameOver did: stops the countdown, restores HUD, guns, camera and health, and
// resumes a held flight. Outside a running countdown it changes nothing, so a late or repeated
// call is ignored.
void GameManager::Revive() {
    if (!CountdownRunning()) return;
    // A hit taken while dying may have asked for the countdown again; the revived player is done
    // with it.
    CancelInvoke("CallPreLevelFail");
    prelvlfail = false;
    // The revived player's next fatal hit starts a defeat of its own.
    defeatRunning_ = false;
    // Refilled for the next defeat: Update lowers the bar from where it stands, so an empty one
    // would fail the level on the first frame of the next countdown.
    if (prelvlFailProgressBar) prelvlFailProgressBar->SetFillAmount(1);
    SetActive(prelevelfailPopup, false);

    SetActive(_hud, true);
    if (CamZoom::instance) CamZoom::instance->ZoomOut();
    HUD* hud = Hud();
    if (hud) {
        SetActive(hud->cursor1, true);
        SetActive(hud->cursor2, true);
        SetActive(hud->cursor3, true);
    }
    if (auto* guns = Under<CurrentGunHandling>(allPlayerGuns)) guns->EnableGuns();
    SetActive(interior, true);

    // Back to the local pose that GameOver saved. The rotation tween takes Euler angles, hence the
    // conversion from the stored rotation.
    if (myCamera) {
        Tweener::MoveTo(myCamera.get(), cameraPrevpos, TweenOptions{}.Duration(6).Local(true));
        Tweener::RotateTo(myCamera.get(), cameraPrevRot.eulerAngles(),
                          TweenOptions{}.Duration(2).Local(true));
    }
    playerHealth = 100;
    if (hud && hud->healthBar) hud->healthBar->SetFillAmount(1);

    // The tutorial scenes' roots may have no group for the area.
    HelicopterManager* hm = ActiveHelicopterManager();
    // Areas count from 1 and groups from 0: area 2 wakes group 1. Area 0 gives -1 and is skipped
    // by the test below.
    const int group = currentArea - 1;
    if (hm && group >= 0 && group < static_cast<int>(hm->allEnemiesChild.size()))
        SetActive(hm->allEnemiesChild[static_cast<size_t>(group)], true);
    SetPlayerCount(PlayerPose::kRevived);
    // Shake and zoom, switched off by DisableControls, stay off for the first 5 of the 6 seconds
    // that the camera takes to move back.
    Invoke("EnableZoomAndCamShakeControls", 5.0f);
    // HoldTravel keeps a value that is already true, so the flag is cleared here; left set, it
    // would start a flight after the next revival even if none had been held.
    if (travelHeld_) {
        travelHeld_ = false;
        ActivateHelicopterWayPoints();
    }
}

// ---------------------------------------------------------------- controls

void GameManager::SetMainCameraFov(float fov) {
    if (auto* cam = myCamera ? myCamera->GetComponent<Camera>() : nullptr) cam->fieldOfView = fov;
}

// Stops the helicopter's travel, camera shake and zoom, and puts the field of view back to 60.
// Aiming is not touched; DisableControlSwipe does that.
void GameManager::DisableControls() {
    if (HelicopterManager* hm = ActiveHelicopterManager()) hm->SetEnabled(false);
    SetMainCameraFov(60);
    if (myCamera) {
        if (auto* shake = myCamera->GetComponent<CameraShakeNew>()) shake->SetEnabled(false);
        if (auto* zoom = myCamera->GetComponent<CamZoom>()) zoom->SetEnabled(false);
    }
}

// The component that EnableControl and DisableControlSwipe switch, found below the helicopter. May
// be null.
RotationController* GameManager::AimingInput() const {
    return Under<RotationController>(mainHelicopter);
}

void GameManager::EnableControl() {
    if (auto* rc = AimingInput()) rc->SetEnabled(true);
}

void GameManager::DisableControlSwipe() {
    if (auto* rc = AimingInput()) rc->SetEnabled(false);
}

// Undoes just the camera part of DisableControls. The helicopter manager stays off, since whether
// travel resumes is decided in Revive.
void GameManager::EnableZoomAndCamShakeControls() {
    if (!myCamera) return;
    if (auto* shake = myCamera->GetComponent<CameraShakeNew>()) shake->SetEnabled(true);
    if (auto* zoom = myCamera->GetComponent<CamZoom>()) zoom->SetEnabled(true);
}

void GameManager::DisableSelectedArea(GameObject* area) {
    StartCoroutine(DisableAreaAfter(area), "DisableSelectedArea");
}

Routine GameManager::DisableAreaAfter(Ref<GameObject> area) {
    co_await WaitSeconds{0.3};
    if (area) area->SetActive(false);
}

// ---------------------------------------------------------------- tutorials

void GameManager::SwitchTutorialLevel() {
    if (istutorial) {
        if (levelNameText) levelNameText->text = kTutorial1Title;
        if (levelIntroText) levelIntroText->text = kTutorial1Objective;
        if (levelIntroText2) levelIntroText2->text = kTutorial1Second;
    } else if (istutorial2) {
        if (levelNameText) levelNameText->text = "";
        if (levelIntroText) levelIntroText->text = kTutorial2Objective;
    }
}

// Starts play after the second card, with the HUD up but its shoot, zoom and gun-change images
// disabled, which leaves aiming as the control to try first.
void GameManager::ContinueGameAfterTutoril() {
    SetActive(levelIntroObjects2, false);
    if (CivilianHealthBar)
        if (auto* c = CivilianHealthBar->gameObject()->GetComponent<CivilianHealthManager>())
            c->SetEnabled(true);
    SetActive(_hud, true);
    if (HUD* hud = Hud()) {
        for (const auto* img : {&hud->shootButton, &hud->zoomBtn, &hud->gunChangeButton})
            if (*img) (*img)->SetEnabled(false);
    }
    if (bulletPoint)
        if (auto* bp = bulletPoint->GetComponent<BulletPointRayCast>()) bp->CheckControls();
    EnableControl();
    ClearBloodOverlay();
}

// The 2 is an index, so this is level 3, the same level that ContinueGame tests for as number 3.
void GameManager::ContinueGameAfterIntroducing() {
    if (currentLevel == 2) {
        ContinueLauncherTutorial();
        return;
    }
    SetActive(levelIntroObjects2, false);
    SetActive(_hud, true);
    EnableControl();
    ClearBloodOverlay();
}

void GameManager::ContinueLauncherTutorial() {
    SetActive(levelIntroObjects2, false);
    SetActive(_hud, true);
    EnableControl();
    // With onTimeLauncer saved as 1 the launcher help is skipped and play starts as on other
    // levels.
    if (SavedKeys::Get(SavedKeys::onTimeLauncer) == 1) {
        Invoke("EnableHud", 1.0f);
        ClearBloodOverlay();
        return;
    }
    ClearBloodOverlay();
    if (HUD* hud = Hud()) {
        // The two buttons stay visible but no longer take touches while the launcher help is up.
        // The EnableHud call below does not undo this; it just shows the HUD and turns aiming on.
        if (hud->shootButton) hud->shootButton->raycastTarget = false;
        if (hud->zoomBtn) hud->zoomBtn->raycastTarget = false;
    }
    SetActive(level3HelpObjects, true);
    Invoke("EnableHud", 1.0f);
}

// Closes the popup that ContinueGame opens for level 4, which had kept the HUD and aiming back
// until now.
void GameManager::ConrinueLevel4() {
    SetActive(level4Popup, false);
    SetActive(_hud, true);
    EnableControl();
    ClearBloodOverlay();
}

// Holds the second tutorial still while the bullet help is open: travel and aiming are off until
// DisableAllHelps turns them back on.
void GameManager::ShowBulletTutorial() {
    SetActive(numberOfBulletsObj, true);
    if (tutorialLevel)
        if (auto* hm = tutorialLevel->GetComponent<HelicopterManager>()) hm->SetEnabled(false);
    DisableControlSwipe();
}

void GameManager::ShowHealthTutorial() {
    // A direct call drops a pending delayed one, which would otherwise open the help again later.
    CancelInvoke("ShowHealthTutorial");
    SetActive(numberOfBulletsObj, false);
    SetActive(healthObj, true);
}

// Closes the helps and lets the second tutorial go on. If the last area is already cleared,
// CheckTargets has stopped short of the victory, so this method schedules it.
void GameManager::DisableAllHelps() {
    if (tutorialLevel)
        if (auto* hm = tutorialLevel->GetComponent<HelicopterManager>()) hm->SetEnabled(true);
    EnableControl();
    // helpDone keeps CheckTargets from opening the bullet help again, while isTutorial2_Completed
    // lets it run the victory by itself when the last area is cleared later.
    helpDone = true;
    SetActive(numberOfBulletsObj, false);
    SetActive(healthObj, false);
    isTutorial2_Completed = true;
    // Helps dismissed before the last area: the level plays on, and its end runs the victory.
    if (!isLevelComplete) return;
    SetActive(level1popup, false);
    SetActive(_hud, false);
    // Counted from the moment the helps close: the animation after 2 seconds, the end of the level
    // after 5.
    Invoke("CallVictoryAnimation", 2.0f);
    Invoke("CallLevelComplete", 5.0f);
}

void GameManager::LoadTutorial2() {
    // The mode flags are static and are read in the next scene's Awake, so they are switched
    // before the load. With istutorial still set, its tests would win over those for istutorial2.
    istutorial = false;
    istutorial2 = true;
    Loading::nextlevel = TutorialScenes::kSecond;
    engine().LoadScene("0_Loading");
}

void GameManager::LevelSelectionAfterTutorial() {
    engine().LoadScene("0_TutorialLevelComplete");
}

void GameManager::FadeInImages2() {
    Fade(levelIntroImage2, 1, 1);
    Fade(levelIntroText2, 1, 1);
}

void GameManager::FadeOutImages() {
    Fade(levelIntroImage, 0, 1);
    Fade(levelIntroText, 0, 1);
}

VX_REFLECT(GameManager) {
    // Static values are shared by the whole program and survive a scene change, hence the resets
    // in Awake and Start. The two tutorial flags are not reset there, as they carry the mode into
    // the next scene.
    t.Static("_instance", &GameManager::_instance);
    t.Static("istutorial", &GameManager::istutorial);
    t.Static("istutorial2", &GameManager::istutorial2);
    t.Static("EnemyCount", &GameManager::EnemyCount);
    t.Static("enemiesKilled", &GameManager::enemiesKilled);
    t.Static("headShot", &GameManager::headShot);
    t.Static("levelReward", &GameManager::levelReward);
    t.Static("sendAlert", &GameManager::sendAlert);
    t.Static("isLevelComplete", &GameManager::isLevelComplete);
    t.Static("isLevelFailed", &GameManager::isLevelFailed);
    t.Static("PlayerHurtValueForEnemies", &GameManager::PlayerHurtValueForEnemies);

    // The private state of a defeat, defeatRunning_ and travelHeld_, is not registered here.
    t.Field("currentLevel", &GameManager::currentLevel);
    t.Field("testingLevelNum", &GameManager::testingLevelNum);
    t.Field("isTesting", &GameManager::isTesting);
    t.Field("allLevels", &GameManager::allLevels);
    t.Field("Theme1", &GameManager::Theme1);
    t.Field("Theme2", &GameManager::Theme2);
    t.Field("Theme3", &GameManager::Theme3);
    t.Field("fogColor1", &GameManager::fogColor1);
    t.Field("fogColor2", &GameManager::fogColor2);
    t.Field("fogColor3", &GameManager::fogColor3);
    t.Field("skybox1", &GameManager::skybox1);
    t.Field("skybox2", &GameManager::skybox2);
    t.Field("skybox3", &GameManager::skybox3);
    t.Field("playerHealth", &GameManager::playerHealth);
    t.Field("currentArea", &GameManager::currentArea);
    t.Field("mainHelicopter", &GameManager::mainHelicopter);
    t.Field("fanTop", &GameManager::fanTop);
    t.Field("fanBehind", &GameManager::fanBehind);
    t.Field("interior", &GameManager::interior);
    t.Field("mainPlayer", &GameManager::mainPlayer);
    t.Field("bulletPoint", &GameManager::bulletPoint);
    t.Field("fadeBg", &GameManager::fadeBg);
    t.Field("victoryAnimation", &GameManager::victoryAnimation);
    t.Field("_hud", &GameManager::_hud);
    t.Field("allPlayerGuns", &GameManager::allPlayerGuns);
    t.Field("firstZoomCheck", &GameManager::firstZoomCheck);
    t.Field("firstShotCheck", &GameManager::firstShotCheck);
    t.Field("launcherHelp", &GameManager::launcherHelp);
    t.Field("levelIntroObjects", &GameManager::levelIntroObjects);
    t.Field("levelIntroObjects2", &GameManager::levelIntroObjects2);
    t.Field("level4Popup", &GameManager::level4Popup);
    t.Field("levelIntroImage", &GameManager::levelIntroImage);
    t.Field("levelNameText", &GameManager::levelNameText);
    t.Field("levelIntroText", &GameManager::levelIntroText);
    t.Field("levelIntroImage2", &GameManager::levelIntroImage2);
    t.Field("levelIntroText2", &GameManager::levelIntroText2);
    t.Field("ContinueGameBtn", &GameManager::ContinueGameBtn);
    t.Field("ContinueTutorialBtn", &GameManager::ContinueTutorialBtn);
    t.Field("level3HelpObjects", &GameManager::level3HelpObjects);
    t.Field("numberOfBulletsObj", &GameManager::numberOfBulletsObj);
    t.Field("healthObj", &GameManager::healthObj);
    t.Field("reloadImage", &GameManager::reloadImage);
    t.Field("tutorialLevelCompletePopup1", &GameManager::tutorialLevelCompletePopup1);
    t.Field("tutorialLevelCompletePopup2", &GameManager::tutorialLevelCompletePopup2);
    t.Field("myCamera", &GameManager::myCamera);
    t.Field("CivilianHealthBar", &GameManager::CivilianHealthBar);
    t.Field("swipeHelp", &GameManager::swipeHelp);
    t.Field("shootHelp", &GameManager::shootHelp);
    t.Field("civilansKilledPanel", &GameManager::civilansKilledPanel);
    t.Field("allLevelsObj", &GameManager::allLevelsObj);
    t.Field("helpDone", &GameManager::helpDone);
    t.Field("tutorialLevel", &GameManager::tutorialLevel);
    t.Field("level1popup", &GameManager::level1popup);
    t.Field("isTutorial2_Completed", &GameManager::isTutorial2_Completed);
    t.Field("winRandomAnim", &GameManager::winRandomAnim);
    t.Field("prelevelfailPopup", &GameManager::prelevelfailPopup);
    t.Field("prelvlfail", &GameManager::prelvlfail);
    t.Field("prelvlFailProgressBar", &GameManager::prelvlFailProgressBar);
    t.Field("cameraPrevpos", &GameManager::cameraPrevpos);
    t.Field("cameraPrevRot", &GameManager::cameraPrevRot);

    // The methods this class passes to its own Invoke and CancelInvoke by name are all in this
    // list. Keep the strings equal to those calls, odd spellings included.
    t.Method("ResetValues", &GameManager::ResetValues);
    t.Method("ActivateTheme", &GameManager::ActivateTheme);
    t.Method("ShowIntroText", &GameManager::ShowIntroText);
    t.Method("ShowDetailText", &GameManager::ShowDetailText);
    t.Method("ContinueGame", &GameManager::ContinueGame);
    t.Method("EnableHud", &GameManager::EnableHud);
    t.Method("CheckTargets", &GameManager::CheckTargets);
    t.Method("ActivateHelicopterWayPoints", &GameManager::ActivateHelicopterWayPoints);
    t.Method("ChangeCamera", &GameManager::ChangeCamera);
    t.Method("CallVictoryAnimation", &GameManager::CallVictoryAnimation);
    t.Method("CallLevelComplete", &GameManager::CallLevelComplete);
    t.Method("GameOver", &GameManager::GameOver);
    t.Method("CallPreLevelFail", &GameManager::CallPreLevelFail);
    t.Method("CallLevelFail", &GameManager::CallLevelFail);
    t.Method("DisableControls", &GameManager::DisableControls);
    t.Method("EnableControl", &GameManager::EnableControl);
    t.Method("DisableControlSwipe", &GameManager::DisableControlSwipe);
    t.Method("EnableZoomAndCamShakeControls", &GameManager::EnableZoomAndCamShakeControls);
    t.Method("DisableSelectedArea", &GameManager::DisableSelectedArea);
    t.Method("WatchVideoSuccesEvent", &GameManager::WatchVideoSuccesEvent);
    t.Method("WatchVideoTest", &GameManager::WatchVideoTest);
    t.Method("SwitchTutorialLevel", &GameManager::SwitchTutorialLevel);
    t.Method("ContinueGameAfterTutoril", &GameManager::ContinueGameAfterTutoril);
    t.Method("ContinueGameAfterIntroducing", &GameManager::ContinueGameAfterIntroducing);
    t.Method("ContinueLauncherTutorial", &GameManager::ContinueLauncherTutorial);
    t.Method("ConrinueLevel4", &GameManager::ConrinueLevel4);
    t.Method("ShowBulletTutorial", &GameManager::ShowBulletTutorial);
    t.Method("ShowHealthTutorial", &GameManager::ShowHealthTutorial);
    t.Method("DisableAllHelps", &GameManager::DisableAllHelps);
    t.Method("LoadTutorial2", &GameManager::LoadTutorial2);
    t.Method("LevelSelectionAfterTutorial", &GameManager::LevelSelectionAfterTutorial);
    t.Method("FadeInImages2", &GameManager::FadeInImages2);
    t.Method("FadeOutImages", &GameManager::FadeOutImages);
}

}  // namespace vx
