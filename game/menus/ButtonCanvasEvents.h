#pragma once
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;

// The button handlers the menu screens share: play, back, menu, gun and level selection, the
// settings page, the energy pop-ups, more games, leaderboards, achievements and feedback mail.
// Scene changes from a button wait for the background fade: 0.3 s, 0.5 s for the game start.
class ButtonCanvasEvents : public Component {
  public:
    std::shared_ptr<AudioClip> btnSound;

    void Start() override;

    void LoadPlay();
    void LoadOnPlay();
    void LoadModeSelection();
    void LoadMenu();
    void OnLoadMenu();
    void LoadBack();
    void LoadOnBack();
    void OnLoadLevelSelection();
    void GunSelection_BackBtnClicked();
    void AllBackButtons();
    void OnLoadGunSelection();
    void LoadSettings();
    void LoadOnSettings();
    void ShowMenu();
    void LoadGame();
    void OnLoadGame();
    void LoadEnergyBarInGunSelection();
    void LoadEnergyBarInLevelSelection();
    void MoreGames();
    void LeaderBoard();
    void Achievements();
    void FeedBack();
    void sendEmail(const std::string& toEmail, const std::string& emailSubject,
                   const std::string& emailBody);

    // Percent-escapes everything but the unreserved characters of a URI.
    static std::string EscapeUri(const std::string& text);

    static constexpr float kSceneChangeDelay = 0.3f;
    static constexpr float kGameStartDelay = 0.5f;

  private:
    void ButtonSound() const;
};

}  // namespace vx
