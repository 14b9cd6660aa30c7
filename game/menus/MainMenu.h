#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Image;
class Text;

// The main menu's screen controller: the menu and settings pages with their entrances, the
// menu character, the name-entry page of a new player, the player's name, level and coins, the
// camera drifting behind the menu and the recruit-and-earn pop-up.
class MainMenu : public Component {
  public:
    static inline Ref<MainMenu> _instance;
    // Where the settings scene goes back to.
    static inline std::string currentSceneLoaded;
    static inline std::string enterPlayerName = "empty";
    static inline std::string playerLevel = "playerlevel";

    Ref<GameObject> title, playBtn, settingsBtn, mgBtn, achBtn, lbBtn, bullet, bulletParticle,
        bulletParticleBlast;
    Ref<Image> gPlus;
    Ref<GameObject> menuPage, settingsPage, EnterPlayerNameObj, playerLevelObj;
    Ref<Text> playerNameText, playerLevelText;
    Ref<Image> playerlevelProgressbar;
    Ref<Text> todayDate;
    Ref<GameObject> recruitAndEarnPopup, menuSet, MenuCharacter;
    Ref<Text> totalCoinsTxt;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void EnableMenuCharacter();
    void MenuTweenIn();
    void DisableMenuCharacter();
    void ShowMenu();
    void ShowSettings();
    void RecruitAndEarnBtnClicked();
    void SetGplusAlpha();
    void AssignTodayDate(std::string date);

    static constexpr float kCameraDriftX = 53.6f;
    static constexpr float kCameraDriftTime = 15;
};

}  // namespace vx
