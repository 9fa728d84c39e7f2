#include "disk/sparta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/disk_builder.h"
#include "support/disk_reader.h"

using namespace fixture;

namespace {

Bytes Pattern(size_t size, int seed = 0) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(i * 13 + i / 128 + static_cast<size_t>(seed));
  return bytes;
}

Bytes Prefix(const Bytes& bytes, size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

TEST(SpartaDirectory, ReadsFilesAndSubdirectoriesOnBothDensities) {
  for (uint16_t sectorSize : {128, 256}) {
    SCOPED_TRACE(sectorSize);
    SpartaDisk d(720, sectorSize);
    // Longer than one sector map holds (62 or 126 sectors).
    const Bytes big = Pattern(130u * sectorSize + 5, 1), one = Pattern(sectorSize, 2), text = Pattern(342, 3);
    d.AddFile("EMPTY", {});
    const int dos = d.AddDirectory("DOS");
    PlacedFile large = d.AddFile("BIG.COM", big, 0x08, dos);
    ASSERT_GE(large.maps.size(), 2u);
    const int deeper = d.AddDirectory("UTIL", dos);
    d.AddFile("ONE.SEC", one, 0x09, deeper);
    d.AddFile("README.TXT", text);
    d.Finish();
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    EXPECT_EQ(disk.directory.format, DiskFormat::kSpartaDos);
    EXPECT_TRUE(disk.directory.complete);
    EXPECT_EQ(disk.Paths(), "EMPTY DOS/BIG.COM DOS/UTIL/ONE.SEC README.TXT");
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"EMPTY", {}}, {"DOS/BIG.COM", big}, {"DOS/UTIL/ONE.SEC", one}, {"README.TXT", text}};
    for (const auto& [path, bytes] : expected) {
      const DiskFile* file = disk.File(path);
      ASSERT_TRUE(file) << path;
      EXPECT_TRUE(file->damage.IsSound()) << path;
      EXPECT_EQ(disk.Read(*file), bytes) << path;
    }
  }
}

// As on a DOS 2 disk: a name a folder holds more than once, and the empty
// one, are spelled with their places; deleted entries take none.
TEST(SpartaDirectory, SpellsEntriesOfOneNameByTheirPlaces) {
  SpartaDisk d;
  const Bytes first = Pattern(100, 1), second = Pattern(200, 2);
  d.AddFile("HALLFAME", first);
  d.AddFile("HALLFAME", Pattern(5), 0x18);
  const int games = d.AddDirectory("GAMES");
  d.AddFile("HALLFAME", Pattern(50), 0x08, games);
  d.AddFile("", Pattern(60), 0x08, games);
  d.AddFile("hallfame", second);
  d.Finish();
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Paths(), "HALLFAME~1 GAMES/HALLFAME GAMES/~1 hallfame~2");
  EXPECT_EQ(disk.File("GAMES/~1")->plainPath, "GAMES/");
  EXPECT_EQ(disk.Read(*disk.File("HALLFAME~1")), first);
  EXPECT_EQ(disk.Read(*disk.File("hallfame~2")), second);
}

TEST(SpartaDirectory, ListsEntriesInUseAndNotDeleted) {
  struct Case {
    uint8_t status;
    bool listed;
  };
  const std::vector<Case> cases = {
      {0x08, true},  {0x09, true},  {0x0A, true},  {0x0C, true},  {0x88, true},
      {0x18, false}, {0x04, false}, {0x10, false}, {0x80, false},
  };
  SpartaDisk d;
  std::string expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "F" + std::to_string(i);
    d.AddFile(name, Pattern(10), cases[i].status);
    if (cases[i].listed) expected += (expected.empty() ? "" : " ") + name;
  }
  d.AddFile("AFTER", Pattern(10), 0x00);
  d.AddFile("HIDDEN", Pattern(10));
  d.Finish();
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  // A status of 0 ends the directory.
  EXPECT_EQ(disk.Paths(), expected);
  EXPECT_TRUE(disk.File("F4")->neverClosed);
  EXPECT_FALSE(disk.File("F0")->neverClosed);
}

// A data sector of 0 in a map is a hole: it reads as zeros.
TEST(SpartaFile, ReadsHolesAsZeros) {
  SpartaDisk d;
  const Bytes data = Pattern(3 * 128);
  PlacedFile f = d.AddFile("SPARSE.DAT", data);
  d.Finish();
  d.disk.PutWord(f.maps[0], 4 + 2, 0);
  ReadBack disk(d.disk.Atr());
  Bytes expected = data;
  std::fill(expected.begin() + 128, expected.begin() + 256, 0);
  EXPECT_EQ(disk.Read(*disk.File("SPARSE.DAT")), expected);
  EXPECT_TRUE(disk.File("SPARSE.DAT")->damage.IsSound());
}

// A file of 70 sectors of 128 bytes, the last one 100 bytes: two sector
// maps, the second holding 8 data sectors.
struct Damage {
  const char* what;
  void (*spoil)(SpartaDisk& d, const PlacedFile& f);
  ChainFault fault;
  int mapIndex;  // the map where it breaks, -1 for none
  uint32_t found;
  uint32_t expected;
  size_t kept;
};

TEST(SpartaFile, ReportsWhereDamagedSectorMapsBreak) {
  const size_t size = 70 * 128 - 28;
  const std::vector<Damage> cases = {
      {"a data sector beyond the disk",
       [](SpartaDisk& d, const PlacedFile& f) { d.disk.PutWord(f.maps[0], 4 + 2 * 3, 900); },
       ChainFault::kLinkOutside, 0, 900, 720, 3 * 128},
      {"a next map beyond the disk",
       [](SpartaDisk& d, const PlacedFile& f) { d.disk.PutWord(f.maps[0], 0, 721); },
       ChainFault::kLinkOutside, 0, 721, 720, 62 * 128},
      {"a first map that links to itself",
       [](SpartaDisk& d, const PlacedFile& f) {
         d.disk.PutWord(f.maps[0], 0, static_cast<uint16_t>(f.maps[0]));
       },
       ChainFault::kLoop, 0, 0, 0, 62 * 128},
      // The length ends the file before the last map's link is needed.
      {"a last map that links back to the first",
       [](SpartaDisk& d, const PlacedFile& f) {
         d.disk.PutWord(f.maps[1], 0, static_cast<uint16_t>(f.maps[0]));
       },
       ChainFault::kNone, -1, 0, 0, size},
      {"maps that end before the length",
       [](SpartaDisk& d, const PlacedFile& f) { d.disk.PutWord(f.maps[0], 0, 0); }, ChainFault::kMapsEndEarly,
       0, 62 * 128, size, 62 * 128},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    SpartaDisk d;
    const Bytes data = Pattern(size);
    PlacedFile f = d.AddFile("LANDER.BAS", data);
    ASSERT_EQ(f.maps.size(), 2u);
    d.Finish();
    c.spoil(d, f);
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    const DiskFile* file = disk.File("LANDER.BAS");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->damage.fault, c.fault);
    if (c.mapIndex >= 0) {
      EXPECT_EQ(file->damage.sector, f.maps[static_cast<size_t>(c.mapIndex)]);
    }
    if (c.fault == ChainFault::kLoop) {
      EXPECT_EQ(file->damage.found, f.maps[static_cast<size_t>(c.mapIndex)]);
    } else {
      EXPECT_EQ(file->damage.found, c.found);
      EXPECT_EQ(file->damage.expected, c.expected);
    }
    EXPECT_EQ(file->size, c.kept);
    EXPECT_EQ(disk.Read(*file), Prefix(data, c.kept));
  }
}

TEST(SpartaFile, ReportsAFirstMapOutsideTheDisk) {
  for (uint16_t map : {0, 721, 0xFFFF}) {
    SCOPED_TRACE(map);
    SpartaDisk d;
    d.AddFile("LOST.DAT", Pattern(300));
    d.AddFile("EMPTY.DAT", {});
    d.Finish();
    // The entry's map field: the second entry of the main directory.
    const uint32_t dir = d.DirectoryPlace(SpartaDisk::kMain).sectors[0];
    d.disk.PutWord(dir, 23 + 1, map);
    d.disk.PutWord(dir, 46 + 1, map);
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    const DiskFile* lost = disk.File("LOST.DAT");
    EXPECT_EQ(lost->damage.fault, ChainFault::kStartOutside);
    EXPECT_EQ(lost->damage.sector, map);
    EXPECT_EQ(lost->size, 0u);
    // A file of no bytes needs no map.
    EXPECT_TRUE(disk.File("EMPTY.DAT")->damage.IsSound());
  }
}

TEST(SpartaDirectory, EndsLoopsInTheDirectoryTree) {
  SpartaDisk d;
  const int dos = d.AddDirectory("DOS");
  d.AddFile("X.COM", Pattern(10), 0x08, dos);
  d.AddDirectory("SELF", dos);
  d.AddDirectory("UP", dos);
  d.AddFile("Y.COM", Pattern(10));
  d.Finish();
  // SELF and UP are rewritten to point at DOS and at the main directory.
  const uint32_t dosBytes = d.DirectoryPlace(dos).sectors[0];
  d.disk.PutWord(dosBytes, 46 + 1, static_cast<uint16_t>(d.DirectoryMap(dos)));
  d.disk.PutWord(dosBytes, 69 + 1, static_cast<uint16_t>(d.DirectoryMap(SpartaDisk::kMain)));
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_TRUE(disk.directory.complete);
  EXPECT_EQ(disk.Paths(), "DOS/X.COM Y.COM");
  const std::vector<DirectoryDamage>& damaged = disk.directory.damaged;
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(damaged[0].path, "DOS/SELF");
  EXPECT_EQ(damaged[0].fault, BranchFault::kRepeated);
  EXPECT_EQ(damaged[0].earlier, "DOS");
  EXPECT_EQ(damaged[1].path, "DOS/UP");
  EXPECT_EQ(damaged[1].fault, BranchFault::kRepeated);
  EXPECT_EQ(damaged[1].earlier, "");
}

// A subdirectory whose maps lead off the disk at once is skipped, one whose
// maps do so later is listed as far as they go; both are noted, and so is
// a main directory read in part.
TEST(SpartaDirectory, NotesDirectoriesThatItCannotReadWhole) {
  SpartaDisk d;
  const int lost = d.AddDirectory("LOST");
  d.AddFile("X", Pattern(10), 0x08, lost);
  const int cut = d.AddDirectory("CUT");
  for (int i = 0; i < 8; ++i) d.AddFile("F" + std::to_string(i), Pattern(10), 0x08, cut);
  d.AddFile("Y", Pattern(10));
  d.Finish();
  // LOST's map names a first data sector beyond the disk; CUT's map a
  // second one, so that its first sector gives four whole entries after
  // its own and a piece of the fifth.
  d.disk.PutWord(d.DirectoryMap(lost), 4, 2000);
  ASSERT_EQ(d.DirectoryPlace(cut).sectors.size(), 2u);
  d.disk.PutWord(d.DirectoryMap(cut), 6, 2000);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Paths(), "CUT/F0 CUT/F1 CUT/F2 CUT/F3 Y");
  const std::vector<DirectoryDamage>& damaged = disk.directory.damaged;
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_EQ(damaged[0].path, "LOST");
  EXPECT_EQ(damaged[0].fault, BranchFault::kUnreadable);
  EXPECT_EQ(damaged[0].chain.damage.fault, ChainFault::kLinkOutside);
  EXPECT_EQ(damaged[1].path, "CUT");
  EXPECT_EQ(damaged[1].fault, BranchFault::kReadInPart);
  EXPECT_EQ(damaged[1].chain.damage.fault, ChainFault::kLinkOutside);
  EXPECT_EQ(damaged[1].chain.size, 128u);

  // The main directory's own maps broken the same way.
  SpartaDisk main;
  for (int i = 0; i < 8; ++i) main.AddFile("F" + std::to_string(i), Pattern(10));
  main.Finish();
  main.disk.PutWord(main.DirectoryMap(SpartaDisk::kMain), 6, 2000);
  ReadBack mainCut(main.disk.Atr());
  ASSERT_TRUE(mainCut.listed);
  EXPECT_EQ(mainCut.Paths(), "F0 F1 F2 F3");
  ASSERT_EQ(mainCut.directory.damaged.size(), 1u);
  EXPECT_EQ(mainCut.directory.damaged[0].path, "");
  EXPECT_EQ(mainCut.directory.damaged[0].fault, BranchFault::kReadInPart);
}

// The boot sector's marks decide: sector 361 of a SpartaDOS disk is file
// data, even when it looks like a DOS 2 directory. Only where the marks
// lead to no directory of SpartaDOS is a DOS 2 directory that holds files
// read instead.
TEST(SpartaDirectory, IsTriedBeforeTheDos2Directory) {
  struct Case {
    const char* what;
    void (*spoil)(SpartaDisk& d);
    const char* paths;        // with a DOS 2 entry at sector 361; null for no directory
    const char* withoutDos2;  // without
  };
  auto holes = [](SpartaDisk& d) {
    for (int i = 0; i < 62; ++i) d.disk.PutWord(d.DirectoryMap(SpartaDisk::kMain), 4 + 2 * i, 0);
  };
  const std::vector<Case> cases = {
      {"a SpartaDOS disk", [](SpartaDisk&) {}, "SPARTA.COM", "SPARTA.COM"},
      // Without the marks, an empty sector 361 beside no VTOC is no directory.
      {"no 0x80 at byte 7", [](SpartaDisk& d) { d.disk.Sector(1)[7] = 0x14; }, "DOS2.BAS", nullptr},
      {"a sector size that disagrees", [](SpartaDisk& d) { d.disk.Sector(1)[31] = 0x00; }, "DOS2.BAS",
       nullptr},
      {"a main directory beyond the disk", [](SpartaDisk& d) { d.disk.PutWord(1, 9, 721); }, "DOS2.BAS",
       nullptr},
      // The marks are there, the directory is not: zeros, no length.
      {"a main directory map of holes", holes, "DOS2.BAS", ""},
      {"a main directory map that leads nowhere",
       [](SpartaDisk& d) { d.disk.PutWord(d.DirectoryMap(SpartaDisk::kMain), 4, 0xFFFF); }, "DOS2.BAS",
       nullptr},
      {"a main directory with a parent",
       [](SpartaDisk& d) { d.disk.PutWord(d.DirectoryPlace(SpartaDisk::kMain).sectors[0], 1, 40); },
       "DOS2.BAS", "SPARTA.COM"},
      {"a main directory whose length holds no entry",
       [](SpartaDisk& d) { d.disk.Sector(d.DirectoryPlace(SpartaDisk::kMain).sectors[0])[3] = 22; },
       "DOS2.BAS", ""},
      {"a main directory of entries without names",
       [](SpartaDisk& d) {
         uint8_t* entry = d.disk.Sector(d.DirectoryPlace(SpartaDisk::kMain).sectors[0]) + 23;
         for (int i = 6; i < 17; ++i) entry[i] = static_cast<uint8_t>(0x80 + i);
       },
       "DOS2.BAS", "????????.???"},
  };
  for (const Case& c : cases) {
    for (bool dos2 : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (dos2 ? "" : ", no DOS 2 entry"));
      SpartaDisk d;
      d.AddFile("SPARTA.COM", Pattern(10));
      d.Finish();
      if (dos2) {
        // A DOS 2 directory entry at 361: in use, 1 sector, at sector 362.
        d.disk.Put(361, 0, Raw({0x42, 0x01, 0x00, 0x6A, 0x01}) + PaddedName("DOS2.BAS"));
        d.disk.Put(362, 125, Raw({0x00, 0x00, 0x05}));
      }
      c.spoil(d);
      ReadBack disk(d.disk.Atr());
      const char* paths = dos2 ? c.paths : c.withoutDos2;
      EXPECT_EQ(disk.listed, paths != nullptr);
      if (paths) {
        EXPECT_EQ(disk.Paths(), paths);
      }
    }
  }
}

// A DOS 2 disk whose boot sector has the marks of SpartaDOS by chance,
// pointing at a sector of zeros or of a file's data.
TEST(SpartaDirectory, MarksOverADos2DiskLeaveItsDirectoryRead) {
  for (uint32_t at : {369u, 4u, 20u}) {
    SCOPED_TRACE(at);
    Dos2Disk d;
    d.AddFile("DOS.SYS", Pattern(2000, 1));
    d.AddFile("LANDER.BAS", Pattern(700, 2));
    d.disk.Sector(1)[7] = 0x80;
    d.disk.PutWord(1, 9, static_cast<uint16_t>(at));
    d.disk.Sector(1)[31] = 0x80;
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    EXPECT_EQ(disk.directory.format, DiskFormat::kAtariDos);
    EXPECT_EQ(disk.Paths(), "DOS.SYS LANDER.BAS");
  }
}

}  // namespace
