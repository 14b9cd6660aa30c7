#pragma once
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace vx {

class GameManager;
class GameObject;
class NarratorVoice;

// The level as the controller in charge shows it: the setup and the intro card, the cards and
// pop-ups opening and closing, the HUD, the helicopter setting off, areas reached, kills, head
// shots and targets met, the player's health as it drops, and victory and defeat with the health
// left.
class LevelNarrator {
  public:
    explicit LevelNarrator(NarratorVoice& voice);

    // The setup, the intro card's texts and the starting health; what the controller shows now
    // is taken as already seen.
    void Begin(GameManager& gm);
    // The cards and pop-ups, the helicopter setting off and the area reached.
    void NarrateFlight(GameManager& gm);
    void NarrateKills(GameManager& gm);
    // The health, the HUD, victory and defeat.
    void NarrateOutcome(GameManager& gm);

  private:
    // What the last poll saw of the level controller.
    struct Seen {
        bool card = false, continueShown = false, card2 = false, popup4 = false, hud = false;
        bool started = false, banner = false, over = false, countdown = false, complete = false;
        bool failed = false;
        int area = 0, kills = 0, headShots = 0, enemyCount = 0, areaKills = 0;
        float health = 0;
    };

    // Tells a flag's change, then remembers it; an empty line keeps that change untold.
    // Polled every frame: the lines are only made into text when they are said.
    void Change(bool& was, bool now, std::string_view on, std::string_view off);
    static bool Active(const Ref<GameObject>& g);
    static int PoseOf(GameManager& gm);
    static int TargetOf(int area);

    NarratorVoice& voice_;
    Seen seen_;
};

}  // namespace vx
