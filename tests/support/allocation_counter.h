// Counts every heap allocation made through operator new in this process, so tests and benchmarks
// can hold a frame, a step or a layout pass to "allocates nothing", and the bytes they hold.
#pragma once

namespace lanefire::testing {

// Allocations since the process started; compare two readings around the code under test.
long allocationCount();

// Bytes held through operator new now, and the most held at once since the last resetHeapPeak():
// what a piece of work costs in memory at its worst, not only when it is done.
long heapInUse();
long heapPeak();
void resetHeapPeak();

}  // namespace lanefire::testing
