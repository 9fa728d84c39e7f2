// Writes the collection the batch benchmark lists: disk images and loose
// programs in folders, as an archivist's collection holds them.
//
//   bench_collection FOLDER [IMAGES [LOOSE]]
//
// Written under FOLDER/collection: IMAGES disk images (30) in three folders,
// each a DOS 2 disk holding DOS.SYS and DUP.SYS (not programs) and the three
// sample programs (the lander and the title in Atari BASIC, the sieve in
// Turbo Basic), and LOOSE loose programs (150), the samples again. FOLDER/
// programs.txt names every program, one a line, as a single run takes it:
// the loose file's path, or IMAGE:PATH.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/samples.h"

using fixture::Bytes;

namespace {

Bytes Filler(size_t size, int seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + static_cast<size_t>(seed));
  return bytes;
}

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bench_collection FOLDER [IMAGES [LOOSE]]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int images = argc > 2 ? atoi(argv[2]) : 30;
  const int loose = argc > 3 ? atoi(argv[3]) : 150;
  const std::vector<std::pair<std::string, Bytes>> samples = {
      {"LANDER.BAS", fixture::LanderProgram()},
      {"PRIMES.TUR", fixture::PrimesProgram()},
      {"TITLE.BAS", fixture::TitleProgram()},
  };
  const std::string top = folder + "/collection";
  const char* const shelves[] = {"games", "tools", "magazines"};
  bool made = MakeFolder(top) && MakeFolder(top + "/loose");
  for (const char* shelf : shelves) made = made && MakeFolder(top + "/" + shelf);
  if (!made) {
    fprintf(stderr, "bench_collection: cannot make the folders under %s\n", top.c_str());
    return 1;
  }
  std::ofstream programs(folder + "/programs.txt");
  for (int i = 0; i < images; ++i) {
    fixture::Dos2Disk disk;
    disk.AddFile("DOS.SYS", Filler(4625, 1));
    disk.AddFile("DUP.SYS", Filler(5126, 2));
    for (const auto& [name, bytes] : samples) disk.AddFile(name, bytes);
    char name[32];
    snprintf(name, sizeof name, "disk%02d.atr", i);
    const std::string path = "collection/" + std::string(shelves[i % 3]) + "/" + name;
    if (!fixture::WriteFile(folder + "/" + path, disk.disk.Atr())) return 1;
    for (const auto& sample : samples) programs << path << ":" << sample.first << "\n";
  }
  for (int i = 0; i < loose; ++i) {
    char name[32];
    snprintf(name, sizeof name, "p%03d.bas", i);
    const std::string path = "collection/loose/" + std::string(name);
    if (!fixture::WriteFile(folder + "/" + path, samples[static_cast<size_t>(i) % samples.size()].second))
      return 1;
    programs << path << "\n";
  }
  printf("%d images and %d loose programs, %d programs in all, in %s\n", images, loose,
         images * static_cast<int>(samples.size()) + loose, top.c_str());
  return programs ? 0 : 1;
}
