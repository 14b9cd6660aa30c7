#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace vx {

class Engine;
class GameManager;
class GameObject;

// Tells what happens in a level as plain text, one line per event, each stamped with the run's
// unscaled game time: the intro card, the cards and pop-ups opening and closing, the HUD, the
// helicopter setting off, areas reached, shots and grenades, hits on zombies and breakable
// objects, zombies going down, head shots, kills, targets met, reloads, the launcher taken and
// used up, enemy fire by the shooter's path, the player's health as it drops, the machines (the
// enemy helicopter's approach, stations and end, the gun boat's and the tank's alert and end, the
// speed boats' laps, the train's alert, stations, groups, counts and jeep), victory and defeat
// with the health left, and every scene load. Poll it once per frame;
// it compares what it sees with the last poll, so the output depends only on the run, never on the
// wall clock or on addresses.
class Narrator {
  public:
    Narrator(Engine& engine, std::ostream& out);

    void Poll();
    // A line of the caller's own (the driver's presses, the end of the run), stamped alike.
    void Say(const std::string& line);
    // The level's results as the result screens read them, and the stored keys that are set.
    void Summary();

    // A result scene ("0_LevelCompleted", "0_LevelFailed" or "0_Loading") has loaded after the
    // level scene.
    bool levelEnded() const { return !endScene_.empty(); }
    const std::string& endScene() const { return endScene_; }

    // "Mission Objective:", one line for a text of several.
    static std::string OneLine(const std::string& text);
    // Shortest plain form: 96, 18.5, 0.005.
    static std::string Number(double value);

  private:
    // What the last poll saw of the level controller in charge.
    struct Seen {
        bool card = false, continueShown = false, card2 = false, popup4 = false, hud = false;
        bool started = false, banner = false, over = false, countdown = false, complete = false;
        bool failed = false;
        int area = 0, kills = 0, headShots = 0, enemyCount = 0, areaKills = 0;
        float health = 0;
    };

    void NarrateScenes();
    void NarrateLevel(GameManager& gm);
    void Begin(GameManager& gm);
    void NarrateKills(GameManager& gm);
    // What the weapons work on, gathered in one pass over the scene's active objects.
    struct Scan {
        std::vector<GameObject*> shots;
        std::vector<Component*> records, breakables, muzzles, machines;
        std::vector<GameObject*> bodies;  // physics bodies, among them the muzzles' projectiles
    };
    Scan ScanObjects() const;
    void NarrateGuns();
    void NarrateShots(const Scan& scan);
    void NarrateZombies(const Scan& scan);
    void NarrateBreakables(const Scan& scan);
    void NarrateEnemyFire(const Scan& scan);
    void NarrateMachines(const Scan& scan);
    void NarrateHelicopters();
    void NarrateGunners();
    void NarrateBoats();
    void NarrateJeeps();
    void NarrateTrains();
    static bool Active(const Ref<GameObject>& g);
    int PlayerPose(GameManager& gm) const;
    int TargetOf(int area) const;

    Engine& engine_;
    std::ostream& out_;
    size_t scenesSeen_ = 0;
    bool levelSceneSeen_ = false;
    std::string endScene_;
    Ref<GameManager> gm_;
    Seen seen_;

    // The weapon set as last seen; gun -1 before the first look.
    struct GunsSeen {
        int gun = -1;
        bool canChange = false;
        bool reloading = false;
    };
    GunsSeen guns_;
    std::vector<Ref<GameObject>> shotsSeen_;
    int shots_ = 0, grenades_ = 0;
    // Zombies by their damage record, once it has started, and breakable hit zones.
    struct Tracked {
        Ref<Component> part;
        std::string name;
        int health = 0;
        bool done = false;
    };
    std::vector<Tracked> zombies_, breakables_;
    // Projectiles already told, and how many each shooter has sent, by its path.
    std::vector<Ref<GameObject>> projectilesSeen_;
    std::vector<std::pair<std::string, int>> enemyShots_;

    // Each machine as last seen, from its first poll after it started; a machine hidden or
    // removed keeps its entry, so nothing is told twice.
    struct HeliSeen {
        Ref<Component> part;
        bool reached = false, active = false;
        int station = 0;
        std::vector<Ref<Component>> moves;  // its move tweens already seen
    };
    struct GunnerSeen {  // the gun boat or the tank
        Ref<Component> part;
        bool alert = false, down = false;
    };
    struct BoatSeen {
        Ref<Component> part;
        int waypoint = 0, reached = 0;
    };
    struct JeepSeen {
        Ref<Component> part;
        bool arrived = false;
    };
    struct TrainSeen {
        Ref<Component> part;
        bool alertDue = false, moving = false;
        int area = 0, count = 0;
        std::vector<bool> groups;
    };
    std::vector<HeliSeen> helis_;
    std::vector<GunnerSeen> gunners_;
    std::vector<BoatSeen> boats_;
    std::vector<JeepSeen> jeeps_;
    std::vector<TrainSeen> trains_;
};

}  // namespace vx
