/*
 * Gives the game-services interface its defaulted destructor, defined out of line.
 */
#include "platform/services/GameServices.h"

namespace vx {

GameServices::~GameServices() = default;

}  // namespace vx
