/*
 * Checks that the count follows the process's affinity mask, first with the mask as it stands and
 * then narrowed to its lowest core, and puts the old mask back at the end.
 */
#include "stream/host_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

// The cores this process may run on, not the machine's.
TEST(HostCoreCount, CountsTheCoresTheProcessMayUse) {
  cpu_set_t was;
  ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
  EXPECT_EQ(HostCoreCount(), static_cast<unsigned>(CPU_COUNT(&was)));
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &was)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(HostCoreCount(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
}
