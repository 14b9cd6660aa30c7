#pragma once
#include <vector>

#include "platform/core/Object.h"

namespace vx {

class Component;
class NarratorVoice;
struct NarratorScan;

// The machines: the enemy helicopter's approach, stations and end, the gun boat's and the tank's
// alert and end, the speed boats' laps, the train's alert, stations, groups and counts, and the
// jeep. Each machine is followed from its first poll after it started; a machine hidden or
// removed keeps its entry, so nothing is told twice.
class MachineNarrator {
  public:
    explicit MachineNarrator(NarratorVoice& voice);

    void Narrate(const NarratorScan& scan);

  private:
    void NarrateHelicopters();
    void NarrateGunners();
    void NarrateBoats();
    void NarrateJeeps();
    void NarrateTrains();

    NarratorVoice& voice_;

    // Each machine as last seen.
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
