/*
 * Turns touch phases into text, with the stream operator going through the name function.
 */
#include "platform/input/Touch.h"

#include <ostream>

namespace vx {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return "?";
}

std::ostream& operator<<(std::ostream& os, TouchPhase phase) {
    return os << TouchPhaseName(phase);
}

}  // namespace vx
