#pragma once
#include <algorithm>
#include <functional>
#include <utility>

namespace vx {

// Scheduled work whose due time is within this of the clock runs this frame; fixed-step
// times accumulate rounding that must not push a due call a frame late.
inline constexpr double kTimeEpsilon = 1e-7;

// The frame's timed queues (scheduled calls, waits, delayed destroys) are min-heaps of entries
// that order themselves with operator>.
template <class Heap>
void HeapPush(Heap& h, typename Heap::value_type v) {
    h.push_back(std::move(v));
    std::push_heap(h.begin(), h.end(), std::greater<>());
}
template <class Heap>
typename Heap::value_type HeapPop(Heap& h) {
    std::pop_heap(h.begin(), h.end(), std::greater<>());
    auto v = std::move(h.back());
    h.pop_back();
    return v;
}

}  // namespace vx
