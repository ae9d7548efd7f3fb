#pragma once
// Counts the global allocations of the test program, for the rule that idle frames
// allocate nothing. Every test program links the replacement allocation functions.

namespace lv::test {

// Allocations made by any thread since the counter was created.
class AllocationCounter {
public:
    AllocationCounter();
    long count() const;

private:
    long start_;
};

} // namespace lv::test
