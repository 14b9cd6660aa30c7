#include "tests/game/weapons/ShotProbe.h"

namespace vx::testing {

void ShotProbe::Awake() {
    // The template itself is inert and never wakes; only the copies report.
    spawns.push_back(
        {gameObject()->name, engine().time(), transform()->position(), transform()->forward()});
}

VX_REFLECT(ShotProbe) {}

}  // namespace vx::testing
