#include <cstdio>
#include <new>

#include "app/run.h"

// No exception leaves the tool: memory that runs out is said as the run's
// own "Not enough memory!" is, and the run fails.
int main(int argc, char** argv) {
  try {
    return RunListomat(argc, argv);
  } catch (const std::bad_alloc&) {
    fputs("Not enough memory!\n", stdout);
  } catch (...) {
    fputs("Internal error: the run stopped\n", stderr);
  }
  return 1;
}
