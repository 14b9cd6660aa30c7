#pragma once
#include "platform/core/Core.h"

namespace vx {

// Starts the music source on its object when the scene starts, unless music is switched off.
// The source itself should not play on awake, or it would sound whatever the switch says.
class MusicBgCheck : public Component {
  public:
    void Start() override;
};

}  // namespace vx
