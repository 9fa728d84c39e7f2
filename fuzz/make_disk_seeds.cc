// Writes the disk fuzzer's seed inputs: images built with the test
// fixture builder, sound and damaged, of every format, and the real images
// of an image folder when one is named, each behind the first byte that
// chooses how it is opened (see disk_fuzzer.cc).
//
//   make_disk_seeds OUTDIR [IMAGE_DIR]
//
// IMAGE_DIR holds files/*.atr; the real images are read from there on
// every call and written into OUTDIR only.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "real_images.h"
#include "support/disk_builder.h"

using namespace fixture;

namespace {

std::string outDir;
int written = 0;

void Emit(const std::string& name, int choice, const Bytes& image) {
  std::ofstream file(outDir + "/" + std::to_string(choice) + "-" + name, std::ios::binary | std::ios::trunc);
  char first = static_cast<char>(choice);
  file.write(&first, 1);
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!file) {
    std::cerr << "cannot write seed " << name << "\n";
    exit(1);
  }
  ++written;
}

Bytes Pattern(size_t size, int seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(seed));
  return bytes;
}

Dos2Disk Dos2(uint32_t sectors, uint16_t sectorSize) {
  Dos2Disk d(sectors, sectorSize);
  d.AddFile("DOS.SYS", Pattern(900, 1), 0x62);
  d.AddFile("LANDER.BAS", Pattern(700, 2));
  d.AddFile("EMPTY", {});
  return d;
}

void EmitDos2() {
  Emit("dos2-sd", 0, Dos2(720, 128).disk.Atr());
  Emit("dos2-sd-xfd", 1, Dos2(720, 128).disk.Xfd());
  Emit("dos2-dd", 0, Dos2(720, 256).disk.Atr());
  Emit("dos2-dd-padded", 0, Dos2(720, 256).disk.Atr(true));
  {
    Dos2Disk d = Dos2(1040, 128);
    d.nextFree = 715;
    d.AddFile("HIGH.BAS", Pattern(1500, 3), 0x03);
    Emit("dos25-ed", 0, d.disk.Atr());
  }
  {
    // Wrong file number, a loop, a link outside, a file never closed.
    Dos2Disk d(720, 128);
    PlacedFile a = d.AddFile("A.BAS", Pattern(500, 4));
    d.SetLink(a.sectors[2], 7, a.sectors[3], 125);
    PlacedFile b = d.AddFile("B.BAS", Pattern(500, 5));
    d.SetLink(b.sectors[3], b.index, b.sectors[0], 125);
    PlacedFile c = d.AddFile("C.BAS", Pattern(500, 6));
    d.SetLink(c.sectors[1], c.index, 900, 125);
    PlacedFile e = d.AddFile("OPEN.DAT", Pattern(300, 7), 0x43);
    d.Entry(e)[1] = 0;
    Emit("dos2-damaged", 0, d.disk.Atr());
    // The same followed by the links alone.
    Emit("dos2-damaged-salvaged", 2, d.disk.Atr());
  }
}

void EmitMyDos() {
  {
    Dos2Disk d(720, 128);
    d.disk.Sector(1)[0] = 'M';
    d.AddFile("AUTORUN.SYS", Pattern(200, 1));
    const uint32_t tools = d.AddDirectory("TOOLS");
    d.AddFile("SORT.TUR", Pattern(600, 2), 0x42, tools);
    const uint32_t deep = d.AddDirectory("DEEP", tools);
    d.AddFile("X.BAS", Pattern(300, 3), 0x42, deep);
    Emit("mydos-subdirectories", 0, d.disk.Atr());
  }
  {
    Dos2Disk d(1040, 128);
    d.disk.Sector(1)[0] = 'M';
    d.disk.Sector(360)[0] = 3;
    d.nextFree = 1000;
    d.AddFile("WIDE.TXT", Pattern(4000, 4), 0x46, Dos2Disk::kMain, Links::kWide);
    Emit("mydos-wide-links", 0, d.disk.Atr());
  }
}

// Small disks as well: the fuzzer runs faster on short inputs, and a
// SpartaDOS disk needs no sector 361.
void EmitSparta() {
  for (uint16_t size : {128, 256}) {
    for (uint32_t sectors : {40u, 720u}) {
      SpartaDisk d(sectors, size);
      const int dos = d.AddDirectory("DOS");
      d.AddFile("XBW130.DOS", Pattern(sectors == 40 ? 1000 : 9000, 1), 0x08, dos);
      d.AddFile("LANDER.BAS", Pattern(300, 2));
      d.AddFile("OPEN.DAT", Pattern(100, 3), 0x88);
      d.Finish();
      Emit("sparta-" + std::to_string(sectors) + "x" + std::to_string(size), 0, d.disk.Atr());
    }
  }
  SpartaDisk d(40, 128);
  PlacedFile f = d.AddFile("HOLES.DAT", Pattern(2000, 4));
  d.Finish();
  d.disk.PutWord(f.maps[0], 4 + 2 * 3, 0);
  d.disk.PutWord(f.maps[0], 0, static_cast<uint16_t>(f.maps[0]));
  Emit("sparta-damaged", 0, d.disk.Atr());
}

void EmitImages(const std::string& folder) {
  ForEachRealImage(folder, [](const std::string& name, const Bytes& bytes) { Emit(name, 0, bytes); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_disk_seeds OUTDIR [IMAGE_DIR]\n";
    return 2;
  }
  outDir = argv[1];
  EmitDos2();
  EmitMyDos();
  EmitSparta();
  if (argc > 2) EmitImages(argv[2]);
  std::cout << written << " seeds in " << outDir << "\n";
  return 0;
}
