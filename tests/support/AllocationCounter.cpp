/*
 * Replaces the global allocation functions with malloc and free and counts the requests, so a test
 * can measure a stretch of code. The forms of new below end in allocate, which raises one atomic
 * total shared by all threads; a counter keeps the total from its construction and reports the
 * difference. Frees are not subtracted, so the result is requests made, not blocks alive.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};

void* allocate(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for exhausted memory and throw.
    return std::malloc(size ? size : 1);
}
} // namespace

// The replacements pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every form is replaced, so no library pairs one of ours with one of the runtime's.
void* operator new(std::size_t size) {
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace lv::test {

AllocationCounter::AllocationCounter() : start_(g_allocations.load()) {}

long AllocationCounter::count() const {
    return g_allocations.load() - start_;
}

} // namespace lv::test
