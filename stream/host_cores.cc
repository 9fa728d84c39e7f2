#include "stream/host_cores.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif
#ifdef __linux__
#include <sched.h>
#endif

unsigned HostCoreCount() {
#if defined(__EMSCRIPTEN__)
  // The WebAssembly core runs on one thread.
  return 1;
#elif defined(_WIN32)
  const DWORD count = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return count > 0 ? static_cast<unsigned>(count) : 1;
#else
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
#endif
}
