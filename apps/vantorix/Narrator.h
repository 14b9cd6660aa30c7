#pragma once
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "apps/vantorix/LevelNarrator.h"
#include "apps/vantorix/MachineNarrator.h"
#include "apps/vantorix/NarratorVoice.h"
#include "apps/vantorix/ResultNarrator.h"
#include "apps/vantorix/WeaponNarrator.h"
#include "platform/core/Object.h"

namespace vx {

class Engine;
class GameManager;

// Tells what happens in a level as plain text, one line per event, each stamped with the run's
// unscaled game time: the intro card, the cards and pop-ups opening and closing, the HUD, the
// helicopter setting off, areas reached, shots and grenades, hits on zombies and breakable
// objects, zombies going down, head shots, kills, targets met, reloads, the launcher taken and
// used up, enemy fire by the shooter's path, the player's health as it drops, the machines (the
// enemy helicopter's approach, stations and end, the gun boat's and the tank's alert and end, the
// speed boats' laps, the train's alert, stations, groups, counts and jeep), victory and defeat
// with the health left, every scene load, and the screens that end a level (results, coins,
// stars, medal and texts). Poll it once per frame;
// it compares what it sees with the last poll, so the output depends only on the run, never on the
// wall clock or on addresses. The level, the weapons and the machines each have a narrator of
// their own, started afresh with each level controller.
class Narrator {
  public:
    Narrator(Engine& engine, std::ostream& out);

    void Poll();
    // A line of the caller's own (the driver's presses, the end of the run), stamped alike.
    void Say(const std::string& line) { voice_.Say(line); }
    // The level's results as the result screens read them, and the stored keys that are set.
    void Summary();

    // A result scene ("0_LevelCompleted", "0_LevelFailed", "0_TutorialLevelComplete" or
    // "0_Loading") has loaded after the level scene.
    bool levelEnded() const { return !endScene_.empty(); }
    const std::string& endScene() const { return endScene_; }

    static std::string OneLine(const std::string& text) { return NarratorVoice::OneLine(text); }
    static std::string Number(double value) { return NarratorVoice::Number(value); }

  private:
    void NarrateScenes();
    void Begin(GameManager& gm);

    NarratorVoice voice_;
    ResultNarrator results_{voice_};
    size_t scenesSeen_ = 0;
    bool levelSceneSeen_ = false;
    std::string endScene_;
    Ref<GameManager> gm_;
    // Started afresh for each controller in charge.
    std::optional<LevelNarrator> level_;
    std::optional<WeaponNarrator> weapons_;
    std::optional<MachineNarrator> machines_;
};

}  // namespace vx
