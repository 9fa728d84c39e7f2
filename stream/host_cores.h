// How many cores this process may run on: the threads a batch lists with
// when it is not told.
#pragma once

// At least 1. On Linux the cores the process is allowed (as taskset or a
// container's cpuset leave them), elsewhere the system's count.
unsigned HostCoreCount();
