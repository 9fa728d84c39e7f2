// The tool's entry point as the page calls it (what a file is, its
// directory and a listing's facts come from its -json document). The page hands the
// arguments over as one block of zero-ended strings, the program name
// first, so that it needs to place only one buffer in the module's memory.
#include <emscripten/emscripten.h>

#include <cstring>
#include <vector>

#include "app/run.h"

// The exit status; outcome[0] says whether damage was reported, outcome[1]
// whether a failed header check stopped the run.
extern "C" EMSCRIPTEN_KEEPALIVE int listomat_run(char* block, int argc, int* outcome) {
  std::vector<char*> argv;
  for (int i = 0; i < argc; ++i) {
    argv.push_back(block);
    block += strlen(block) + 1;
  }
  argv.push_back(nullptr);
  RunOutcome told;
  int status = RunListomat(argc, argv.data(), &told);
  outcome[0] = told.damaged;
  outcome[1] = told.stoppedAtHeader;
  return status;
}
