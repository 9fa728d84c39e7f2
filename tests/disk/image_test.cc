#include "disk/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/disk_builder.h"

using namespace fixture;

namespace {

TEST(DiskImageKindOf, TakesOnlyTheMarksOfAnImage) {
  struct Case {
    const char* name;
    Bytes head;
    uint64_t size;
    DiskImageKind kind;
  };
  const Bytes atr = Raw({0x96, 0x02});
  const Bytes basic = Raw({0x00, 0x00});
  const std::vector<Case> cases = {
      {"games.atr", atr, 92176, DiskImageKind::kAtr},
      // The signature decides, whatever the name; a program never begins with it.
      {"prog.bas", atr, 40, DiskImageKind::kAtr},
      {"short.atr", atr, 2, DiskImageKind::kAtr},
      {"games.atr", basic, 92176, DiskImageKind::kNone},
      {"games.atr", Raw({0xDD, 0x00}), 92176, DiskImageKind::kNone},
      {"games.atr", Raw({0x96}), 1, DiskImageKind::kNone},
      {"games.atr", Raw({0x02, 0x96}), 92176, DiskImageKind::kNone},
      // A headerless image: the extension and exactly 720 or 1040 sectors of 128 bytes.
      {"games.xfd", basic, 720 * 128, DiskImageKind::kXfd},
      {"dir/GAMES.XFD", basic, 1040 * 128, DiskImageKind::kXfd},
      {"games.Xfd", basic, 720 * 128, DiskImageKind::kXfd},
      {"games.xfd", atr, 720 * 128 + 16, DiskImageKind::kAtr},
      {"games.xfd", basic, 720 * 128 + 1, DiskImageKind::kNone},
      {"games.xfd", basic, 719 * 128, DiskImageKind::kNone},
      {"games.xfd", basic, 720 * 256, DiskImageKind::kNone},
      {"games.bas", basic, 720 * 128, DiskImageKind::kNone},
      {"gamesxfd", basic, 720 * 128, DiskImageKind::kNone},
      {"xfd", basic, 720 * 128, DiskImageKind::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.size) + " bytes");
    EXPECT_EQ(DiskImageKindOf(c.name, c.head.data(), c.head.size(), c.size), c.kind);
  }
}

// Sector n from 3 on holds n (low byte, high byte) at offset 0, or at
// offset 200 of a 256-byte sector, so that every sector can be told apart
// while the second halves of a padded image's first three sectors stay
// zero. Sectors 1 and 2 stay blank: a short-layout body of 256-byte
// sectors that gains 128 bytes then also passes for a padded one by its
// length alone.
SectorDisk Numbered(uint32_t sectors, uint16_t size) {
  SectorDisk disk(sectors, size);
  for (uint32_t n = 3; n <= sectors; ++n)
    disk.PutWord(n, size == 256 && n >= 4 ? 200 : 0, static_cast<uint16_t>(n));
  return disk;
}

// The same with data in sector 2, which a padded layout leaves zero.
Bytes WithBootData(uint32_t sectors) {
  SectorDisk disk = Numbered(sectors, 256);
  disk.Put(2, 0, Ascii("BOOT"));
  return disk.Body();
}

Bytes WithHeaderBytes(Bytes atr, std::initializer_list<std::pair<int, int>> bytes) {
  for (auto [at, value] : bytes) atr[static_cast<size_t>(at)] = static_cast<uint8_t>(value);
  return atr;
}

struct LayoutCase {
  const char* what;
  Bytes file;
  DiskImageKind kind;
  uint16_t sectorSize;
  uint32_t sectorCount;
  bool padded;
};

TEST(OpenDiskImage, FindsTheSectorsWhereverTheSizeFieldPointsThem) {
  const Bytes single = Numbered(720, 128).Atr();
  const Bytes doubled = Numbered(720, 256).Atr();
  const Bytes body512 = AtrHeader(512 * 128, 128) + Numbered(720, 128).Body();
  const std::vector<LayoutCase> cases = {
      {"single density", single, DiskImageKind::kAtr, 128, 720, false},
      {"enhanced density", Numbered(1040, 128).Atr(), DiskImageKind::kAtr, 128, 1040, false},
      {"double density, short boot sectors", doubled, DiskImageKind::kAtr, 256, 720, false},
      {"double density, padded boot sectors", Numbered(720, 256).Atr(true), DiskImageKind::kAtr, 256, 720,
       true},
      {"XFD", Numbered(720, 128).Xfd(), DiskImageKind::kXfd, 128, 720, false},
      {"XFD of 1040 sectors", Numbered(1040, 128).Xfd(), DiskImageKind::kXfd, 128, 1040, false},
      // The high byte holds a copy of byte 3: the 24-bit size is far too
      // large, the low word alone is right.
      {"junk in the size's high byte", WithHeaderBytes(single, {{6, 0x16}}), DiskImageKind::kAtr, 128, 720,
       false},
      // 128 bytes more than the header counts: by the file's length the body
      // would be 719 padded sectors, by the header it is 720 short ones.
      {"a file longer than its header", doubled + Bytes(128, 0), DiskImageKind::kAtr, 256, 720, false},
      // The header promises 720 sectors, the file holds 719 and a stray byte.
      {"a file shorter than its header", Bytes(single.begin(), single.end() - 127), DiskImageKind::kAtr, 128,
       719, false},
      {"a header of size 0", WithHeaderBytes(single, {{2, 0}, {3, 0}}), DiskImageKind::kAtr, 128, 720, false},
      // A consistent header for 512 sectors: the sectors after it are not the disk's.
      {"a header for fewer sectors than the file holds", body512, DiskImageKind::kAtr, 128, 512, false},
      // A body of 256-byte sectors cut in the middle of one.
      {"double density cut short", Bytes(doubled.begin(), doubled.end() - 100), DiskImageKind::kAtr, 256, 719,
       false},
      // 128 stray bytes after a short-layout body, counted by the header: a
      // multiple of 256, but with data in what would be padding.
      {"short layout with a counted stray half sector",
       AtrHeader(720 * 256 - 256, 256) + WithBootData(720) + Bytes(128, 0x55), DiskImageKind::kAtr, 256, 720,
       false},
      {"one boot sector only", AtrHeader(128, 256) + Bytes(128, 0), DiskImageKind::kAtr, 256, 1, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    DiskImage image;
    ASSERT_TRUE(OpenDiskImage(c.file.data(), c.file.size(), c.kind, &image));
    EXPECT_EQ(image.sectorSize, c.sectorSize);
    EXPECT_EQ(image.sectorCount, c.sectorCount);
    EXPECT_EQ(image.paddedBoot, c.padded);
    for (uint32_t n = 1; n <= image.sectorCount; ++n) {
      SectorView view = ReadSector(image, n);
      const uint16_t size = c.sectorSize == 256 && n <= 3 ? 128 : c.sectorSize;
      ASSERT_EQ(view.size, size) << "sector " << n;
      const size_t at = size == 256 ? 200 : 0;
      if (n >= 3) {
        ASSERT_EQ(view.data[at] | (view.data[at + 1] << 8), static_cast<int>(n)) << "sector " << n;
      }
    }
    EXPECT_EQ(ReadSector(image, 0).size, 0);
    EXPECT_EQ(ReadSector(image, image.sectorCount + 1).size, 0);
  }
}

TEST(OpenDiskImage, RefusesBytesThatHoldNoSector) {
  const Bytes single = Numbered(720, 128).Atr();
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"nothing", {}},
      {"a cut header", Raw({0x96, 0x02, 0x80, 0x16, 0x80})},
      {"a header alone", AtrHeader(0, 128)},
      {"less than a sector", AtrHeader(100, 128) + Bytes(100, 0)},
      {"sectors of 512 bytes", WithHeaderBytes(single, {{4, 0x00}, {5, 0x02}})},
      {"sectors of 0 bytes", WithHeaderBytes(single, {{4, 0x00}, {5, 0x00}})},
      {"sectors of 129 bytes", WithHeaderBytes(single, {{4, 0x81}, {5, 0x00}})},
  };
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    DiskImage image;
    EXPECT_FALSE(OpenDiskImage(file.data(), file.size(), DiskImageKind::kAtr, &image));
  }
  DiskImage image;
  EXPECT_FALSE(OpenDiskImage(single.data(), single.size(), DiskImageKind::kNone, &image));
  EXPECT_FALSE(OpenDiskImage(single.data(), 100, DiskImageKind::kXfd, &image));
}

}  // namespace
