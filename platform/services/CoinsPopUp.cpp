/*
 * Defines the pop-up interface's destructor; derived classes supply the behaviour.
 */
#include "platform/services/CoinsPopUp.h"

namespace vx {

CoinsPopUp::~CoinsPopUp() = default;

}  // namespace vx
