#pragma once
#include "platform/core/Core.h"

namespace vx {

// Spins its object about its own axes; the helicopter's rotors.
class ObjectRotateTo : public Component {
  public:
    float xSpeed = 0, ySpeed = 0, zSpeed = 0;
    void Update() override;
};

}  // namespace vx
