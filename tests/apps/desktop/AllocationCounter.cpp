/*
 * Replaces the global new and delete with malloc and free, so that allocations can be counted.
 * Each form of new ends in Allocate, which adds to the thread's count while a counter is alive.
 * The count is not reset; a counter subtracts its starting value, so counters can nest.
 */
#include "tests/apps/desktop/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: the driver's own threads allocate as they please.
thread_local int g_armed = 0;
thread_local size_t g_count = 0;

void* Allocate(size_t size) {
    if (g_armed > 0) ++g_count;
    // malloc may return null for size 0, which would pass for a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace vx {

AllocationCounter::AllocationCounter() : start_(g_count) {
    ++g_armed;
}

AllocationCounter::~AllocationCounter() {
    --g_armed;
}

size_t AllocationCounter::count() const {
    return g_count - start_;
}

}  // namespace vx
