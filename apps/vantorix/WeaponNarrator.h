#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace vx {

class Component;
class GameObject;
class NarratorVoice;
struct NarratorScan;

// The weapons: the player's shots and grenades, reloads, the launcher taken and used up, hits on
// zombies and breakable objects, zombies going down, and enemy fire by the shooter's path.
class WeaponNarrator {
  public:
    explicit WeaponNarrator(NarratorVoice& voice);

    // The player's shots, the weapon set, and what the shots hit.
    void NarratePlayerFire(const NarratorScan& scan);
    void NarrateEnemyFire(const NarratorScan& scan);

  private:
    void NarrateShots(const NarratorScan& scan);
    void NarrateGuns();
    void NarrateBreakables(const NarratorScan& scan);
    void NarrateZombies(const NarratorScan& scan);

    NarratorVoice& voice_;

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
};

}  // namespace vx
