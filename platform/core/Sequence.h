#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace vx {

class Component;
class Scheduler;

// One running timed sequence: the routine stack of a component's coroutine and what it waits
// for. Owned by the engine's scheduler.
class Sequence {
  public:
    enum class Wait { None, Seconds, RealSeconds, Frame, Until };

    uint64_t id = 0;
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    Routine root;
    std::coroutine_handle<> current;
    Wait wait = Wait::None;
    double wakeAt = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;
    bool running = false;

    void SetWait(int kind, double seconds, std::function<bool()> pred);
};

}  // namespace vx
