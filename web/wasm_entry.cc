// The tool's entry points as the page calls them. The page hands the
// arguments over as one block of zero-ended strings, the program name
// first, so that it needs to place only one buffer in the module's memory.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/describe.h"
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

// The options and, for a path (or null), what the file is, as JSON in a
// zero-ended string of the module's memory, which the page frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* listomat_describe(const char* path, int salvage) {
  const std::string json = DescribeSource(path, salvage != 0);
  char* copy = static_cast<char*>(malloc(json.size() + 1));
  if (copy) memcpy(copy, json.c_str(), json.size() + 1);
  return copy;
}
