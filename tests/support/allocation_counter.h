// Counts every heap allocation made through operator new in this process, so tests and benchmarks
// can hold a frame, a step or a layout pass to "allocates nothing".
#pragma once

namespace lanefire::testing {

// Allocations since the process started; compare two readings around the code under test.
long allocationCount();

}  // namespace lanefire::testing
