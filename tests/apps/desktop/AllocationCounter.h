#pragma once
#include <cstddef>

namespace vx {

// Counts the operator new calls of the thread that made it, while it lives (the program's
// replacement of the global operator new, linked into the desktop tests and benchmarks).
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations this thread made since this counter was made.
    size_t count() const;

  private:
    size_t start_;
};

}  // namespace vx
