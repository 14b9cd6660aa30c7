#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace vx {

class Image;
class Text;
class Material;
class HelicopterManager;
class HUD;
class RotationController;

// Controls one level while it is played: set-up of the chosen level, the intro card, kill
// targets per combat area, victory, defeat with its failure countdown, and the tutorial steps.
class GameManager : public Component {
  public:
    // Values of the level in play; class-wide so the result screens can read them.
    static inline Ref<GameManager> _instance;
    static inline bool istutorial = false;
    static inline bool istutorial2 = false;
    static inline int EnemyCount = 0;
    static inline int enemiesKilled = 0;
    static inline int headShot = 0;
    static inline int levelReward = 0;
    static inline bool sendAlert = false;
    static inline bool isLevelComplete = false;
    static inline bool isLevelFailed = false;
    static inline float PlayerHurtValueForEnemies = 0;

    int currentLevel = 0;
    int testingLevelNum = 0;
    bool isTesting = false;
    std::vector<Ref<GameObject>> allLevels;
    Ref<GameObject> Theme1, Theme2, Theme3;
    Color fogColor1, fogColor2, fogColor3;
    std::shared_ptr<Material> skybox1, skybox2, skybox3;
    float playerHealth = 100;
    int currentArea = 0;
    Ref<GameObject> mainHelicopter;
    Ref<GameObject> fanTop, fanBehind;
    Ref<GameObject> interior;
    Ref<GameObject> mainPlayer;
    Ref<GameObject> bulletPoint;
    Ref<GameObject> fadeBg;
    Ref<GameObject> victoryAnimation;
    Ref<GameObject> _hud;
    Ref<GameObject> allPlayerGuns;
    bool firstZoomCheck = false, firstShotCheck = false, launcherHelp = false;
    Ref<GameObject> levelIntroObjects;
    Ref<GameObject> levelIntroObjects2;
    Ref<GameObject> level4Popup;
    Ref<Image> levelIntroImage;
    Ref<Text> levelNameText;
    Ref<Text> levelIntroText;
    Ref<Image> levelIntroImage2;
    Ref<Text> levelIntroText2;
    Ref<GameObject> ContinueGameBtn, ContinueTutorialBtn;
    Ref<GameObject> level3HelpObjects, numberOfBulletsObj, healthObj;
    Ref<Image> reloadImage;
    Ref<GameObject> tutorialLevelCompletePopup1, tutorialLevelCompletePopup2;
    Ref<GameObject> myCamera;
    Ref<Image> CivilianHealthBar;
    Ref<GameObject> swipeHelp, shootHelp;
    Ref<GameObject> civilansKilledPanel;
    Ref<GameObject> allLevelsObj;
    bool helpDone = false;
    Ref<GameObject> tutorialLevel;
    Ref<GameObject> level1popup;
    bool isTutorial2_Completed = false;
    int winRandomAnim = 0;
    Ref<GameObject> prelevelfailPopup;
    bool prelvlfail = false;
    Ref<Image> prelvlFailProgressBar;
    Vector3 cameraPrevpos;
    Quaternion cameraPrevRot;

    // The per-frame countdown step; not scaled by frame time.
    static constexpr float kCountdownStep = 0.0045f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetValues();
    void ActivateTheme();
    void SwitchLevel(int index);
    void ShowIntroText();
    void ShowDetailText();
    void ContinueGame();
    void EnableHud();
    void CheckTargets();
    void ActivateHelicopterWayPoints();
    void ChangeCamera();
    void CallVictoryAnimation();
    void CallLevelComplete();
    void GameOver();
    // The blow that leaves the player or the civilians without health: the killed panel and the
    // defeat, unless the level is won, failed or being lost already.
    void FatalHit();
    // False after victory or failure and while the defeat runs, so stray fire starts no second
    // ending and does not move the camera pose the revival returns to.
    bool DefeatCanStart() const;
    void CallPreLevelFail();
    void CallLevelFail();
    void DisableControls();
    void EnableControl();
    void DisableControlSwipe();
    void EnableZoomAndCamShakeControls();
    void DisableSelectedArea(GameObject* area);

    // The continue offer during the failure countdown: a reward video, or none.
    void WatchVideoSuccesEvent();
    void WatchVideoTest();

    // Tutorial and intro steps.
    void SwitchTutorialLevel();
    void ContinueGameAfterTutoril();
    void ContinueGameAfterIntroducing();
    void ContinueLauncherTutorial();
    void ConrinueLevel4();
    void ShowBulletTutorial();
    void ShowHealthTutorial();
    void DisableAllHelps();
    void LoadTutorial2();
    void LevelSelectionAfterTutorial();
    void FadeInImages2();
    void FadeOutImages();

    // The level root in play: the second tutorial's own root, or allLevels[currentLevel].
    GameObject* ActiveLevelRoot() const;
    HelicopterManager* ActiveHelicopterManager() const;
    HUD* Hud() const;
    // The drag-to-aim input under the helicopter.
    RotationController* AimingInput() const;
    // The level number that unlocks take: the tutorials are level 1 however they were reached.
    static int PlayedLevelNumber();

    struct LevelInfo {
        const char* title;
        const char* objective;
        float hurt;
    };
    static const LevelInfo& LevelTable(int index);

  private:
    Routine DisableAreaAfter(Ref<GameObject> area);
    void ClearBloodOverlay();
    void OpenSecondCard();
    void SetPlayerCount(int value);
    int PlayerCount() const;
    void TweenCameraAway();
    void SetMainCameraFov(float fov);
    // Whether a revival may still be taken: the countdown runs and the level is not lost.
    bool CountdownRunning() const { return prelvlfail && !isLevelFailed; }
    void Revive();
    // A death on the way to the next area holds the flight; the revival takes it up again.
    void HoldTravel();

    bool travelHeld_ = false;

    // From GameOver to the end of the scene; a revival ends it.
    bool defeatRunning_ = false;
};

}  // namespace vx
