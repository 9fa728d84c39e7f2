// Writes the sample programs into the folder given as the only argument.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/samples.h"

namespace {

bool WriteSample(const std::string& path, const fixture::Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_examples <folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  bool ok = WriteSample(folder + "/lander.bas", fixture::LanderProgram()) &&
            WriteSample(folder + "/primes.tbs", fixture::PrimesProgram());
  if (!ok) fprintf(stderr, "make_examples: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
