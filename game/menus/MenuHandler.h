#pragma once
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;
class Image;
class Text;

// The main menu's page controller: the start button, the settings, daily-reward and
// recruit-friends pages with the characters beside them, the banner, the player's name and
// level, rating and the maker's other games.
class MenuHandler : public Component {
  public:
    static inline Ref<MenuHandler> instance;
    static inline std::string enterPlayerName = "empty";
    static inline std::string playerLevel = "playerlevel";

    Ref<GameObject> menuPage, settingsPage, recruitFriendsPage, dailyRewardsPage;
    std::shared_ptr<AudioClip> btnSound;
    Ref<Text> playerNameText, playerLevelText;
    Ref<GameObject> EnterPlayerNameObj;
    Ref<Image> playerlevelProgressbar;
    Ref<GameObject> menuCharacter, storeCharacter, settingsChar;
    Ref<Text> todayDate;
    Ref<GameObject> dailyRewardsScript;

    void Awake() override;
    void Start() override;

    void StartBtnClicked();
    void LoadOnPlay();
    void AchievementBtnClicked();
    void LeaderboardBtnClicked();
    void SettingsBtnCLicked();
    void Settings_backBtnClicked();
    void DailyRewards_backBtnClicked();
    void RecruitFriendsBtnClicked();
    void RateUs();
    void MoreGames();
    void AssignTodayDate(std::string date);
    void EnableMenuCharacter() {}
    void DisablemenuCharacter() {}

    // The profile keys a new player starts with: level 0.0 and no name entered yet.
    static void StoreProfileDefaults();
    // The stored name, "Level " and the level, and the level bar filled to level ÷ 5.
    static void ShowProfile(Text* name, Text* level, Image* bar);
    // A float in its shortest form: 3 for 3.0, 2.5 for 2.5.
    static std::string ShortNumber(float value);
};

}  // namespace vx
