// Images as hostile input: cut at every length, bytes of the boot sector,
// VTOC, directories, sector maps and links overwritten, and a directory
// tree built to make the listing follow one long chain many thousands of
// times. Every read must end, stay inside the image (the sanitizer build
// checks that), and agree with itself: reading a listed file gives the
// size and damage the listing gave, and its path finds it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "disk/directory.h"
#include "disk/lookup.h"
#include "support/disk_builder.h"
#include "support/disk_reader.h"

using namespace fixture;

namespace {

Bytes Pattern(size_t size, int seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 11 + static_cast<size_t>(seed));
  return bytes;
}

// Works on the bytes in place: the sweeps below change one byte of an
// image at a time and put it back.
void ReadEverything(const Bytes& bytes, const std::string& what) {
  DiskImage image;
  DiskImageKind kind = DiskImageKindOf("disk.atr", bytes.data(), bytes.size());
  DiskDirectory directory;
  if (!OpenDiskImage(bytes.data(), bytes.size(), kind, &image) || !ReadDiskDirectory(image, &directory))
    return;
  for (size_t i = 0; i < directory.files.size(); ++i) {
    const DiskFile& file = directory.files[i];
    DiskBytes content;
    const ChainDamage damage = ReadDiskFile(image, file, &content);
    ASSERT_EQ(content.size(), file.size) << what << ": " << file.path;
    ASSERT_EQ(damage.fault, file.damage.fault) << what << ": " << file.path;
    ASSERT_EQ(damage.sector, file.damage.sector) << what << ": " << file.path;
    // Every file is reached by its path, however damaged the directory.
    const DiskLookup again = FindDiskFile(directory, file.path);
    ASSERT_EQ(again.status, DiskLookupStatus::kFound) << what << ": " << file.path;
    ASSERT_EQ(again.index, i) << what << ": " << file.path;
  }
}

struct Sample {
  std::string what;
  Bytes image;
  std::vector<uint32_t> sectors;  // whose every byte is overwritten
};

// Boot sector, VTOC, the directory and a subdirectory.
Sample Dos2Sample(uint16_t sectorSize) {
  Dos2Disk d(720, sectorSize);
  d.AddFile("DOS.SYS", Pattern(4625, 1));
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("SORT.TUR", Pattern(900, 2), 0x42, tools);
  d.AddFile("LANDER.BAS", Pattern(3000, 3));
  return {"DOS 2, " + std::to_string(sectorSize) + "-byte sectors", d.disk.Atr(), {1, 360, 361, 362, tools}};
}

// Boot sector, the directories' maps and bytes, and a file's maps.
Sample SpartaSample(uint16_t sectorSize) {
  SpartaDisk d(720, sectorSize);
  const int dos = d.AddDirectory("DOS");
  PlacedFile big = d.AddFile("XBW130.DOS", Pattern(9000, 1), 0x08, dos);
  d.AddFile("LANDER.BAS", Pattern(700, 2));
  d.Finish();
  Sample sample{"SpartaDOS, " + std::to_string(sectorSize) + "-byte sectors", d.disk.Atr(), {1}};
  for (int dir : {SpartaDisk::kMain, dos}) {
    sample.sectors.push_back(d.DirectoryMap(dir));
    sample.sectors.push_back(d.DirectoryPlace(dir).sectors[0]);
  }
  sample.sectors.insert(sample.sectors.end(), big.maps.begin(), big.maps.end());
  return sample;
}

std::vector<Sample> Samples() {
  return {Dos2Sample(128), Dos2Sample(256), SpartaSample(128), SpartaSample(256)};
}

TEST(HostileImages, CutAtEveryLength) {
  for (const Sample& s : Samples()) {
    for (size_t size = 0; size <= s.image.size(); size += (size < 64 ? 1 : 61)) {
      ReadEverything(Bytes(s.image.begin(), s.image.begin() + static_cast<long>(size)),
                     std::string(s.what) + " cut to " + std::to_string(size));
    }
  }
}

TEST(HostileImages, OverwrittenHeadersDirectoriesMapsAndLinks) {
  for (Sample& s : Samples()) {
    ReadBack sound(s.image);
    ASSERT_TRUE(sound.listed) << s.what;
    std::vector<size_t> places;
    for (size_t at = 0; at < 16; ++at) places.push_back(at);
    // Each byte of the structures, and the link bytes of the sectors that
    // the files take.
    auto offset = [&sound](uint32_t sector) {
      return static_cast<size_t>(ReadSector(sound.image, sector).data - sound.image.body) + 16;
    };
    for (uint32_t n : s.sectors)
      for (uint16_t i = 0; i < ReadSector(sound.image, n).size; ++i) places.push_back(offset(n) + i);
    for (uint32_t n = 4; n <= 120; ++n) {
      const uint16_t size = ReadSector(sound.image, n).size;
      for (uint16_t i = static_cast<uint16_t>(size - 3); i < size; ++i) places.push_back(offset(n) + i);
    }
    for (size_t at : places) {
      const uint8_t kept = s.image[at];
      for (int value : {0x00, 0x03, 0x7F, 0x80, 0xFF, kept ^ 0x80, kept ^ 0x01}) {
        s.image[at] = static_cast<uint8_t>(value);
        ReadEverything(s.image,
                       std::string(s.what) + " byte " + std::to_string(at) + " = " + std::to_string(value));
      }
      s.image[at] = kept;
    }
  }
}

// MyDOS directories of eight sectors each, starting one sector apart so
// that each is the next one's neighbour, every one holding a subdirectory
// entry for the next and files that all start one 640-sector chain with
// 16-bit links, so no file number stops it. The listing skips, and notes,
// the directories beyond its depth limit and those it meets again, and
// what it lists is whole.
TEST(HostileImages, ADirectoryTreeWithoutEndIsCutAtTheListingsLimits) {
  SectorDisk disk(1040, 128);
  disk.Put(360, 0, Raw({0x03}));
  static const uint32_t kChain = 400;
  for (uint32_t n = kChain; n < 1040; ++n) {
    const uint32_t next = n + 1 < 1040 ? n + 1 : 0;
    disk.Put(n, 125, Raw({static_cast<int>(next >> 8), static_cast<int>(next & 0xFF), 125}));
  }
  auto entries = [&disk](uint32_t sector, uint32_t subdirectory) {
    for (int i = 0; i < 8; ++i) {
      const bool sub = i == 7;
      const uint32_t start = sub ? subdirectory : kChain;
      // Subdirectory: flags 0x10, 8 sectors; file: 0x46, 640 sectors.
      disk.Put(sector, static_cast<size_t>(i) * 16,
               Raw({sub ? 0x10 : 0x46, sub ? 8 : 0x80, sub ? 0 : 0x02, static_cast<int>(start & 0xFF),
                    static_cast<int>(start >> 8)}) +
                   PaddedName(sub ? "D" + std::to_string(sector) : "F" + std::to_string(i)));
    }
  };
  for (uint32_t n = 361; n <= 368; ++n) entries(n, 10 + (n - 361));
  for (uint32_t n = 10; n < 360; ++n) entries(n, n + 1);
  ReadBack listed(disk.Atr());
  ASSERT_TRUE(listed.listed);
  // Cut at its limits, the tree leaves the listing within its budget.
  EXPECT_TRUE(listed.directory.complete);
  EXPECT_TRUE(listed.directory.ReadInPart());
  std::map<BranchFault, int> skipped;
  for (const DirectoryDamage& d : listed.directory.damaged) {
    ++skipped[d.fault];
    // 33 levels: 32 below the main directory and the one skipped.
    if (d.fault == BranchFault::kTooDeep) {
      ASSERT_EQ(std::count(d.path.begin(), d.path.end(), '/'), 32) << d.path;
    }
  }
  EXPECT_GT(skipped[BranchFault::kTooDeep], 0);
  EXPECT_GT(skipped[BranchFault::kRepeated], 0);
  ASSERT_FALSE(listed.directory.files.empty());
  for (const DiskFile& file : listed.directory.files) {
    ASSERT_EQ(file.size, 640u * 125) << file.path;
    ASSERT_TRUE(file.damage.IsSound()) << file.path;
    ASSERT_LE(std::count(file.path.begin(), file.path.end(), '/'), 32) << file.path;
  }
}

// A SpartaDOS directory of 300 files of 16 MiB, each through the same 600
// sector maps of holes: following them all would take 11 million steps.
// The listing stops at its budget, and what it lists is whole.
TEST(HostileImages, ManyFilesOfOneLongMapChainStopAtTheBudget) {
  SectorDisk disk(1040, 128);
  disk.Put(1, 0, Raw({0x00, 0x03, 0x00, 0x30, 0x00, 0x30, 0x4C, 0x80, 0x30, 4, 0}));
  disk.Put(1, 31, Raw({0x80}));
  const int files = 300;
  Bytes directory = Raw({0x28, 0, 0, (23 * (files + 1)) & 0xFF, (23 * (files + 1)) >> 8, 0}) +
                    PaddedName("MAIN") + Bytes(6, 0);
  for (int i = 0; i < files; ++i)
    directory =
        directory + Raw({0x08, 100, 0, 0xFF, 0xFF, 0xFF}) + PaddedName("F" + std::to_string(i)) + Bytes(6, 0);
  // The directory's map at sector 4, its bytes from sector 5 on.
  const uint32_t dataSectors = static_cast<uint32_t>((directory.size() + 127) / 128);
  for (uint32_t i = 0; i < dataSectors; ++i) {
    disk.PutWord(4, 4 + 2 * i, static_cast<uint16_t>(5 + i));
    const size_t from = i * 128;
    disk.Put(5 + i, 0,
             Bytes(directory.begin() + static_cast<long>(from),
                   directory.begin() + static_cast<long>(std::min(directory.size(), from + 128))));
  }
  for (uint32_t map = 100; map < 700; ++map)
    disk.PutWord(map, 0, static_cast<uint16_t>(map + 1 < 700 ? map + 1 : 0));
  ReadBack listed(disk.Atr());
  ASSERT_TRUE(listed.listed);
  EXPECT_FALSE(listed.directory.complete);
  EXPECT_GT(listed.directory.files.size(), 10u);
  EXPECT_LT(listed.directory.files.size(), static_cast<size_t>(files));
  for (const DiskFile& file : listed.directory.files) {
    ASSERT_EQ(file.damage.fault, ChainFault::kMapsEndEarly) << file.path;
    ASSERT_EQ(file.size, 600u * 62 * 128) << file.path;
  }
}

}  // namespace
