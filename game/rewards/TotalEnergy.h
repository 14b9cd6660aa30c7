#pragma once
#include "platform/core/Core.h"

namespace vx {

class Image;
class Text;

// The energy display of the gun and level selections: the count against the maximum and a bar.
// A new player's first refresh gives 10 energies; every refresh holds the stored count to 10,
// so rewards may store more until the next refresh.
class TotalEnergy : public Component {
  public:
    Ref<Text> totalEnergy;
    int maxEnergy = 10;
    Ref<Image> energyBar;

    void Start() override;
    void AssignHealth();

    // The display on the object named "EnergyBar", refreshed when the scene shows one.
    static void RefreshShown();
    // `count` energies more, never past the largest stored number.
    static void Add(int count);

    static constexpr int kFirstEnergy = 10;
    static constexpr int kStoredMax = 10;
    static constexpr float kFirstRefreshDelay = 0.1f;
};

}  // namespace vx
