#include "disk/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/disk_builder.h"

using namespace fixture;

namespace {

TEST(DiskImageKindOf, TakesTheSignatureOrTheName) {
  struct Case {
    const char* name;
    Bytes head;
    DiskImageKind kind;
  };
  const Bytes atr = Raw({0x96, 0x02});
  const Bytes basic = Raw({0x00, 0x00});
  const std::vector<Case> cases = {
      {"games.atr", atr, DiskImageKind::kAtr},
      // The signature decides, whatever the name; a program never begins with it.
      {"prog.bas", atr, DiskImageKind::kAtr},
      {"games.xfd", atr, DiskImageKind::kAtr},
      // A file named as an image is one, to be refused as one when it is
      // none: whatever it begins with, however short.
      {"games.atr", basic, DiskImageKind::kAtr},
      {"games.atr", Raw({0x96}), DiskImageKind::kAtr},
      {"empty.ATR", {}, DiskImageKind::kAtr},
      {"games.xfd", basic, DiskImageKind::kXfd},
      {"dir/GAMES.XFD", basic, DiskImageKind::kXfd},
      {"games.Xfd", {}, DiskImageKind::kXfd},
      {".xfd", basic, DiskImageKind::kXfd},
      // Anything else is a program.
      {"prog.bas", basic, DiskImageKind::kNone},
      {"prog.bas", Raw({0x96}), DiskImageKind::kNone},
      {"prog.bas", Raw({0x02, 0x96}), DiskImageKind::kNone},
      {"gamesxfd", basic, DiskImageKind::kNone},
      {"games.atr.bas", basic, DiskImageKind::kNone},
      {"xfd", basic, DiskImageKind::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiskImageKindOf(c.name, c.head.data(), c.head.size()), c.kind);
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
      {"XFD of 256-byte sectors", Numbered(720, 256).Xfd(), DiskImageKind::kXfd, 256, 720, false},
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

TEST(OpenDiskImage, RefusesWhatIsNoUsableImageAndSaysWhy) {
  const Bytes single = Numbered(720, 128).Atr();
  const Bytes xfd = Numbered(720, 128).Xfd();
  struct Case {
    const char* what;
    Bytes file;
    DiskImageKind kind;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, DiskImageKind::kAtr, "the file is empty"},
      {"a cut header", Raw({0x96, 0x02, 0x80, 0x16, 0x80}), DiskImageKind::kAtr,
       "5 bytes, shorter than the 16-byte ATR header"},
      {"a header alone", AtrHeader(0, 128), DiskImageKind::kAtr,
       "0 bytes after its header, less than one sector of 128"},
      {"less than a sector", AtrHeader(100, 128) + Bytes(100, 0), DiskImageKind::kAtr,
       "100 bytes after its header, less than one sector of 128"},
      {"less than a sector of 256 bytes", AtrHeader(100, 256) + Bytes(100, 0), DiskImageKind::kAtr,
       "100 bytes after its header, less than one sector of 256"},
      {"sectors of 512 bytes", WithHeaderBytes(single, {{4, 0x00}, {5, 0x02}}), DiskImageKind::kAtr,
       "sector size 512 in its header: only 128- and 256-byte sectors are read"},
      {"sectors of 0 bytes", WithHeaderBytes(single, {{4, 0x00}, {5, 0x00}}), DiskImageKind::kAtr,
       "sector size 0 in its header: only 128- and 256-byte sectors are read"},
      {"sectors of 129 bytes", WithHeaderBytes(single, {{4, 0x81}, {5, 0x00}}), DiskImageKind::kAtr,
       "sector size 129 in its header: only 128- and 256-byte sectors are read"},
      {"a headerless image named .atr", xfd, DiskImageKind::kAtr,
       "no ATR signature (0x96 0x02) at its start"},
      {"an empty XFD", {}, DiskImageKind::kXfd, "the file is empty"},
      {"an XFD one byte short", Bytes(xfd.begin(), xfd.end() - 1), DiskImageKind::kXfd,
       "92159 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"an XFD one byte long", xfd + Raw({0}), DiskImageKind::kXfd,
       "92161 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"an XFD of 719 sectors", Bytes(xfd.begin(), xfd.end() - 128), DiskImageKind::kXfd,
       "92032 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      // 720 sectors of 256 bytes with the boot sectors padded: no layout
      // any emulator writes for a headerless image.
      {"an XFD of 720 whole 256-byte sectors", Numbered(720, 256).Body(true), DiskImageKind::kXfd,
       "184320 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"an XFD of 100 bytes", Bytes(100, 0), DiskImageKind::kXfd,
       "100 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"no image at all", single, DiskImageKind::kNone, "no ATR signature (0x96 0x02) and no .xfd name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiskImage image;
    std::string why;
    EXPECT_FALSE(OpenDiskImage(c.file.data(), c.file.size(), c.kind, &image, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_FALSE(OpenDiskImage(c.file.data(), c.file.size(), c.kind, &image));
  }
}

}  // namespace
