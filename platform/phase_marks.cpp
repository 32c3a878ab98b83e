#include "platform/phase_marks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

void MarkPhase(const char* name) noexcept {
  static std::FILE* const log = [] {
    const char* path = std::getenv("KOTORINA_PHASE_LOG");
    return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
  }();
  if (log == nullptr) return;
  long long cpu_ns = -1;
#if defined(_WIN32)
  // The steady clock of mingw-w64's runtime is the performance counter, which
  // wine reads off Linux's raw monotonic clock.
  const long long wall_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_RAW, &now);
  const long long wall_ns = now.tv_sec * 1000000000LL + now.tv_nsec;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) cpu_ns = now.tv_sec * 1000000000LL + now.tv_nsec;
#endif
  std::fprintf(log, "%s %lld %lld\n", name, wall_ns, cpu_ns);
  std::fflush(log);
}

}  // namespace platform
