#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx::testing {

// Put on the fixture's shot templates: every spawned copy notes when and where it appeared.
class ShotProbe : public Component {
  public:
    struct Spawn {
        std::string name;
        double time;
        Vector3 position;
        Vector3 forward;
    };
    static inline std::vector<Spawn> spawns;

    void Awake() override;
};

}  // namespace vx::testing
