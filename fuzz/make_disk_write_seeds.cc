// Writes the write fuzzer's seed inputs (see disk_write_fuzzer.cc): steps
// on new images of each kind, on fixture images with a locked file and
// MyDOS folders, and on the real images of an image folder when one is
// named, each image read from there on every call and written into OUTDIR
// only.
//
//   make_disk_write_seeds OUTDIR [IMAGE_DIR]

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "real_images.h"
#include "support/disk_builder.h"

using namespace fixture;

namespace {

struct Step {
  int what, name, size;
};

Bytes Steps(const std::vector<Step>& steps) {
  Bytes bytes;
  for (const Step& s : steps) bytes = bytes + Raw({s.what, s.name, s.size & 0xFF, (s.size >> 8) & 0xFF});
  return bytes;
}

class Seeds {
 public:
  explicit Seeds(const std::string& folder) : folder(folder) {}

  void Emit(const std::string& name, const Bytes& bytes) {
    std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::cerr << "cannot write seed " << name << "\n";
      exit(1);
    }
    ++written;
  }
  // An image given whole, its length in three bytes before it.
  void EmitImage(const std::string& name, const Bytes& image, const Bytes& steps) {
    const size_t n = image.size();
    Emit(name, Raw({4, static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                    static_cast<int>((n >> 16) & 0xFF)}) +
                   image + steps);
  }
  int Written() const { return written; }

 private:
  std::string folder;
  int written = 0;
};

Bytes Pattern(size_t size, int seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(seed));
  return bytes;
}

// Puts, replacements, deletes and refused names; then files until the disk
// is full; then a directory filled with empty files.
const std::vector<Step> kMixed = {{0, 0, 300},  {1, 1, 2000}, {0, 2, 0},   {3, 3, 10}, {0, 0, 900},
                                  {2, 1, 0},    {0, 4, 125},  {0, 5, 126}, {3, 0, 5},  {2, 0, 0},
                                  {1, 6, 8000}, {2, 9, 0},    {0, 7, 100}, {2, 16, 0}, {0, 17, 50}};
const std::vector<Step> kFull = {{0, 0, 40000}, {0, 1, 40000}, {0, 2, 40000}, {0, 3, 40000},
                                 {0, 4, 40000}, {2, 2, 0},     {0, 5, 65535}};

void EmitImages(Seeds& seeds, const std::string& folder) {
  // Held files deleted and written again, new ones put.
  ForEachRealImage(folder, [&](const std::string& name, const Bytes& bytes) {
    seeds.EmitImage(name, bytes,
                    Steps({{2, 16, 0}, {0, 16, 700}, {2, 17, 0}, {0, 0, 300}, {1, 18, 5000}, {2, 19, 0}}));
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_disk_write_seeds OUTDIR [IMAGE_DIR]\n";
    return 2;
  }
  Seeds seeds(argv[1]);
  for (int kind = 0; kind < 4; ++kind) {
    seeds.Emit("new-" + std::to_string(kind) + "-mixed", Raw({kind}) + Steps(kMixed));
    seeds.Emit("new-" + std::to_string(kind) + "-full", Raw({kind}) + Steps(kFull));
    std::vector<Step> many;
    for (int i = 0; i < 70; ++i) many.push_back({0, i % 8, i});
    seeds.Emit("new-" + std::to_string(kind) + "-entries", Raw({kind}) + Steps(many));
  }
  {
    Dos2Disk d;
    d.disk.Sector(1)[0] = 'M';
    d.AddFile("DOS.SYS", Pattern(900, 1), 0x62);
    const uint32_t tools = d.AddDirectory("TOOLS");
    d.AddFile("SORT.TUR", Pattern(600, 2), 0x42, tools);
    d.AddFile("GAME.BAS", Pattern(300, 3));
    d.WriteVtoc(true);
    seeds.EmitImage("mydos-folders", d.disk.Atr(), Steps(kMixed));
  }
  {
    Dos2Disk d;
    d.AddFile("LANDER.BAS", Pattern(700, 4));
    d.WriteVtoc();
    seeds.EmitImage("dos2-sound", d.disk.Atr(), Steps(kMixed));
  }
  if (argc > 2) EmitImages(seeds, argv[2]);
  std::cout << seeds.Written() << " seeds in " << argv[1] << "\n";
  return 0;
}
