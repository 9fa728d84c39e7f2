// The tool's entry point as the page calls it. The page hands the arguments
// over as one block of zero-ended strings, the program name first, so that
// it needs to place only one buffer in the module's memory.
#include <emscripten/emscripten.h>

#include <cstring>
#include <vector>

#include "app/run.h"

extern "C" EMSCRIPTEN_KEEPALIVE int listomat_run(char* block, int argc) {
  std::vector<char*> argv;
  for (int i = 0; i < argc; ++i) {
    argv.push_back(block);
    block += strlen(block) + 1;
  }
  argv.push_back(nullptr);
  return RunListomat(argc, argv.data());
}
