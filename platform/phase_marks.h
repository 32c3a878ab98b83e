#pragma once
// Marks of the phases of the program's start-up and of a message box, for
// the start-up benchmark (bench/startup/measure.sh and measure_wine.sh with
// --phases). In the program's own builds every mark is nothing at all: only
// a build configured with -DKOTORINA_PHASE_MARKS=ON, which the benchmark
// makes for itself, has them. There each mark appends a line
//
//   <name> <raw monotonic clock, ns> <this thread's CPU time, ns>
//
// to the file that the environment variable KOTORINA_PHASE_LOG names (on
// Windows the CPU time is -1); without that variable they write nothing.
// The benchmark lines the clock up with the one it times the window by.

namespace platform {

#if defined(KOTORINA_PHASE_MARKS)
void MarkPhase(const char* name) noexcept;
#else
inline void MarkPhase(const char* /*name*/) noexcept {}
#endif

}  // namespace platform
