/*
 * Turns the kind number given by the routine awaiters into a Wait value and stores the wait's
 * terms before ScheduleWait, which reads them and makes wakeAt a point in time.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Scheduler.h"

namespace vx {

void Sequence::SetWait(int kind, double seconds, std::function<bool()> pred) {
    switch (kind) {
        case 0:
            wait = Wait::Seconds;
            break;
        case 1:
            wait = Wait::RealSeconds;
            break;
        case 2:
            wait = Wait::Frame;
            break;
        default:
            wait = Wait::Until;
            break;
    }
    wakeAt = seconds;
    predicate = std::move(pred);
    scheduler->ScheduleWait(this);
}

}  // namespace vx
