// Writes the sample programs and the sample disk image into the folder
// given as the only argument.
#include <cstdio>
#include <string>

#include "support/samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_examples <folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  bool ok = fixture::WriteFile(folder + "/lander.bas", fixture::LanderProgram()) &&
            fixture::WriteFile(folder + "/primes.tbs", fixture::PrimesProgram()) &&
            fixture::WriteFile(folder + "/title.bas", fixture::TitleProgram()) &&
            fixture::WriteFile(folder + "/demos.atr", fixture::SampleDisk());
  if (!ok) fprintf(stderr, "make_examples: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
