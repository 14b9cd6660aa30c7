#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The level selection: the strip of level cards scrolled to the newest unlocked level, the
// chosen world's missions with their locks and details, the mission browser, the tutorial
// reward pop-up and the way on to the gun selection. It hands the level to play to the level
// scene in `selectedLevel`.
class LevelSelection : public Component {
  public:
    static inline int selectedLevel = 0;
    static inline Ref<LevelSelection> _instance;

    std::vector<Ref<GameObject>> levels;
    Ref<Text> totalCoinsTxt, missionTitleTxt;
    Ref<GameObject> refillPopUp, claimRewardPopUp;
    Ref<GameObject> foreignLandLevels, sunKissedlevels, internationalWaterLevels;
    Ref<GameObject> levelSelectionSet, contentObject;
    std::vector<Ref<GameObject>> foreignLandLockImgs, foreignLandIcons, sunKissedLockImgs,
        sunKissedIcons, internationalWaterLockImgs, internationalWaterIcons;
    int indx = 0;
    std::vector<Ref<GameObject>> Newlevels;
    std::vector<Ref<GameObject>> foreignLandMissionsObj, sunKissedLandMissionsObj,
        internationalWaterMissionsObj;
    Ref<GameObject> selectBtn;

    void Start() override;

    void SetPose();
    void CheckLocks();
    void ShowLatestLevelImgAndText();
    void ForeignlandMissionClicked(int count);
    void SunKissedMissionClicked(int count);
    void InternationalWaterMissionClicked(int count);
    void ForeignLockIconClicked(int count);
    void SunKissedLockIconClicked(int count);
    void InternationalWaterLockIconClicked(int count);
    void EnableLevels();
    void ShowCurrentLevelDescription();
    void OnNextBtn();
    void OnPrevBtn();
    void HideLock();
    void LoadGunSelection();
    void LoadNext();

    // Width of one level card on the strip.
    static constexpr float kCardWidth = 540;

  private:
    // The chosen world's lock images, icons, mission details and mission count.
    struct World {
        const std::vector<Ref<GameObject>>* locks;
        const std::vector<Ref<GameObject>>* icons;
        const std::vector<Ref<GameObject>>* missions;
        int count;
    };
    World ChosenWorld() const;
    // Shows mission detail `count` (from 1) of a world alone, the start button on or off.
    void ShowMission(const std::vector<Ref<GameObject>>& missions, int count, bool startable);
};

}  // namespace vx
