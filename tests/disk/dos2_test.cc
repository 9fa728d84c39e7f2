#include "disk/dos2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/disk_builder.h"
#include "support/disk_reader.h"

using namespace fixture;

namespace {

// Bytes that differ from sector to sector, so that a chain read out of
// order shows.
Bytes Pattern(size_t size, int seed = 0) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(i * 7 + i / 125 + static_cast<size_t>(seed));
  return bytes;
}

Bytes Prefix(const Bytes& bytes, size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

struct Geometry {
  const char* what;
  uint32_t sectors;
  uint16_t sectorSize;
  bool padded;
  bool xfd;
};

TEST(Dos2Directory, ReadsSoundFilesOnEveryDensity) {
  const std::vector<Geometry> geometries = {
      {"2.0S", 720, 128, false, false},
      {"2.0S as XFD", 720, 128, false, true},
      {"2.5 enhanced density", 1040, 128, false, false},
      {"2.5 as XFD", 1040, 128, false, true},
      {"2.0D, short boot sectors", 720, 256, false, false},
      {"2.0D, padded boot sectors", 720, 256, true, false},
      {"2.0D as XFD", 720, 256, false, true},
  };
  for (const Geometry& g : geometries) {
    SCOPED_TRACE(g.what);
    Dos2Disk d(g.sectors, g.sectorSize);
    const size_t room = g.sectorSize - 3u;
    const Bytes full = Pattern(room, 1), longer = Pattern(10 * room + 17, 2), locked = Pattern(300, 3);
    d.AddFile("EMPTY", {});
    d.AddFile("FULL.DAT", full);
    d.AddFile("LANDER.BAS", longer);
    d.AddFile("DOS.SYS", locked, 0x62);
    ReadBack disk(g.xfd ? d.disk.Xfd() : d.disk.Atr(g.padded), g.xfd ? "disk.xfd" : "disk.atr");
    ASSERT_TRUE(disk.listed);
    EXPECT_TRUE(disk.directory.complete);
    EXPECT_EQ(disk.directory.format, DiskFormat::kAtariDos);
    EXPECT_EQ(disk.Paths(), "EMPTY FULL.DAT LANDER.BAS DOS.SYS");
    const std::vector<std::pair<std::string, Bytes>> expected = {
        {"EMPTY", {}}, {"FULL.DAT", full}, {"LANDER.BAS", longer}, {"DOS.SYS", locked}};
    for (const auto& [path, bytes] : expected) {
      const DiskFile* file = disk.File(path);
      ASSERT_TRUE(file) << path;
      EXPECT_TRUE(file->damage.IsSound()) << path;
      EXPECT_EQ(file->size, bytes.size()) << path;
      EXPECT_EQ(disk.Read(*file), bytes) << path;
    }
  }
}

// DOS 2.5 marks a file that reaches above sector 719 with 0x03 and no
// in-use bit, so that DOS 2.0 leaves it alone.
TEST(Dos2Directory, ListsDos25FilesAboveSector719) {
  Dos2Disk d(1040, 128);
  const Bytes low = Pattern(400, 1), high = Pattern(2000, 2);
  d.AddFile("LOW.BAS", low);
  d.nextFree = 710;
  PlacedFile above = d.AddFile("HIGH.BAS", high, 0x03);
  ASSERT_GT(above.sectors.back(), 719u);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  ASSERT_EQ(disk.Paths(), "LOW.BAS HIGH.BAS");
  EXPECT_EQ(disk.Read(*disk.File("HIGH.BAS")), high);
  EXPECT_TRUE(disk.File("HIGH.BAS")->damage.IsSound());
  EXPECT_FALSE(disk.File("HIGH.BAS")->neverClosed);
}

TEST(Dos2Directory, ListsFilesByTheirFlagsAndStopsAtAnEmptyEntry) {
  struct Case {
    uint8_t flags;
    bool listed;
  };
  const std::vector<Case> cases = {
      {0x42, true},  {0x62, true},  {0x46, true},  {0x03, true},  {0x43, true},  {0x40, true},  {0x23, true},
      {0x80, false}, {0xC2, false}, {0xC6, false}, {0x02, false}, {0x01, false}, {0x20, false}, {0x04, false},
  };
  Dos2Disk d;
  std::string expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "F" + std::to_string(i);
    d.AddFile(name, Pattern(10), cases[i].flags);
    if (cases[i].listed) expected += (expected.empty() ? "" : " ") + name;
  }
  // An entry after one whose flags are 0 is never read.
  PlacedFile hidden = d.AddFile("HIDDEN", Pattern(10));
  d.Entry(Dos2Disk::kMain, hidden.index - 1)[0] = 0;
  d.Entry(Dos2Disk::kMain, hidden.index - 1)[5] = 0;
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Paths(), expected);
  EXPECT_TRUE(disk.File("F4")->neverClosed);
  EXPECT_FALSE(disk.File("F0")->neverClosed);
}

// A file of four sectors (125, 125, 125 and 75 bytes), damaged one way per
// case; each case names where the chain breaks and how many bytes are kept.
struct Damage {
  const char* what;
  void (*spoil)(Dos2Disk& d, const PlacedFile& f);
  ChainFault fault;
  int sectorIndex;  // the sector of the chain where it breaks, or -1: `sector` as given
  uint32_t sector;
  uint32_t found;
  uint32_t expected;
  size_t kept;
};

TEST(Dos2Chain, ReportsWhereADamagedChainBreaksAndKeepsWhatCameBefore) {
  const std::vector<Damage> cases = {
      {"another file's number in the third sector",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[2], 9, f.sectors[3], 125); },
       ChainFault::kWrongFileNumber, 2, 0, 9, 5, 250},
      {"another file's number in the first sector",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[0], 0, f.sectors[1], 125); },
       ChainFault::kWrongFileNumber, 0, 0, 0, 5, 0},
      {"a link beyond the disk",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[1], 5, 800, 125); },
       ChainFault::kLinkOutside, 1, 0, 800, 720, 250},
      {"a link back to the second sector",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[3], 5, f.sectors[1], 75); },
       ChainFault::kLoop, 3, 0, 0, 0, 450},
      {"a sector linked to itself",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[0], 5, f.sectors[0], 125); },
       ChainFault::kLoop, 0, 0, 0, 0, 125},
      {"a first sector of 0", [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[3] = 0, d.Entry(f)[4] = 0; },
       ChainFault::kStartOutside, -1, 0, 0, 720, 0},
      {"a first sector beyond the disk",
       [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[3] = 0xD1, d.Entry(f)[4] = 0x02; },
       ChainFault::kStartOutside, -1, 721, 0, 720, 0},
      {"an entry counting two sectors", [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 2; },
       ChainFault::kLongerThanEntry, 2, 0, 4, 2, 450},
      {"an entry counting six sectors", [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 6; },
       ChainFault::kShorterThanEntry, 3, 0, 4, 6, 450},
      // Opened for output and never closed: DOS had not yet written the count.
      {"a file never closed",
       [](Dos2Disk& d, const PlacedFile& f) {
         d.Entry(f)[0] = 0x43;
         d.Entry(f)[1] = 0;
       },
       ChainFault::kLongerThanEntry, 0, 0, 4, 0, 450},
      // Clamped to the sector's 125 bytes; the chain goes on.
      {"a byte count of 200 in the second sector",
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[1], 5, f.sectors[2], 200); },
       ChainFault::kByteCount, 1, 0, 200, 125, 450},
      // The count fault comes first, the break wins.
      {"a byte count of 126, then another file's number",
       [](Dos2Disk& d, const PlacedFile& f) {
         d.SetLink(f.sectors[0], 5, f.sectors[1], 126);
         d.SetLink(f.sectors[2], 6, f.sectors[3], 125);
       },
       ChainFault::kWrongFileNumber, 2, 0, 6, 5, 250},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    Dos2Disk d;
    for (int i = 0; i < 5; ++i) d.AddFile("OTHER" + std::to_string(i), Pattern(30, i));
    const Bytes data = Pattern(450);
    PlacedFile f = d.AddFile("LANDER.BAS", data);
    ASSERT_EQ(f.index, 5);
    ASSERT_EQ(f.sectors.size(), 4u);
    c.spoil(d, f);
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    const DiskFile* file = disk.File("LANDER.BAS");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->damage.fault, c.fault);
    EXPECT_EQ(file->damage.sector,
              c.sectorIndex < 0 ? c.sector : f.sectors[static_cast<size_t>(c.sectorIndex)]);
    if (c.fault == ChainFault::kLoop) {
      EXPECT_EQ(file->damage.found, f.sectors[c.sectorIndex == 3 ? 1 : 0]);
    } else {
      EXPECT_EQ(file->damage.found, c.found);
      EXPECT_EQ(file->damage.expected, c.expected);
    }
    EXPECT_EQ(file->size, c.kept);
    ChainDamage again;
    EXPECT_EQ(disk.Read(*file, &again), Prefix(data, c.kept));
    EXPECT_EQ(again.fault, c.fault);
    // The other files are untouched by the damage.
    EXPECT_EQ(disk.Read(*disk.File("OTHER4")), Pattern(30, 4));
  }
}

// An image whose header counts only 512 sectors, while the chain goes on
// to sector 600: the rest of the file is not the disk's to read.
TEST(Dos2Chain, StopsAtTheEndOfWhatTheHeaderHolds) {
  Dos2Disk d;
  d.nextFree = 500;
  const Bytes data = Pattern(125 * 20);
  PlacedFile f = d.AddFile("LONG.DAT", data);
  d.SetLink(f.sectors[5], 0, 600, 125);
  d.SetLink(600, 0, 0, 10);
  Bytes body = d.disk.Body();
  ReadBack disk(AtrHeader(512 * 128, 128) + body);
  ASSERT_TRUE(disk.listed);
  const DiskFile* file = disk.File("LONG.DAT");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->damage.fault, ChainFault::kLinkOutside);
  EXPECT_EQ(file->damage.sector, f.sectors[5]);
  EXPECT_EQ(file->damage.found, 600u);
  EXPECT_EQ(file->damage.expected, 512u);
  EXPECT_EQ(disk.Read(*file), Prefix(data, 6 * 125));
}

// A DOS 1 file keeps a byte count only in its short last sector, marked
// by bit 7; the other sectors are full whatever their count byte says.
TEST(Dos2Chain, ReadsDos1ByteCounts) {
  Dos2Disk d;
  const Bytes data = Pattern(125 * 2 + 50);
  PlacedFile f = d.AddFile("OLD.DAT", data, 0x40);
  d.SetLink(f.sectors[0], 0, f.sectors[1], 0);
  d.SetLink(f.sectors[1], 0, f.sectors[2], 17);
  d.SetLink(f.sectors[2], 0, 0, 0x80 | 50);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Read(*disk.File("OLD.DAT")), data);
  EXPECT_TRUE(disk.File("OLD.DAT")->damage.IsSound());
}

TEST(MyDosDirectory, ListsSubdirectoriesDepthFirstWithTheirOwnFileNumbers) {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  const Bytes sort = Pattern(600, 1), deep = Pattern(200, 2), readme = Pattern(50, 3);
  d.AddFile("AUTORUN.SYS", Pattern(10));
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("README", readme);
  d.AddFile("SORT.TUR", sort, 0x42, tools);
  const uint32_t deeper = d.AddDirectory("DEEP", tools);
  PlacedFile x = d.AddFile("X.BAS", deep, 0x42, deeper);
  ASSERT_EQ(x.index, 0);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.directory.format, DiskFormat::kMyDos);
  EXPECT_EQ(disk.Paths(), "AUTORUN.SYS TOOLS/SORT.TUR TOOLS/DEEP/X.BAS README");
  EXPECT_EQ(disk.Read(*disk.File("TOOLS/SORT.TUR")), sort);
  EXPECT_EQ(disk.Read(*disk.File("TOOLS/DEEP/X.BAS")), deep);
  EXPECT_EQ(disk.Read(*disk.File("README")), readme);
  for (const DiskFile& file : disk.directory.files) EXPECT_TRUE(file.damage.IsSound()) << file.path;
}

TEST(MyDosDirectory, EndsLoopsInTheDirectoryTree) {
  Dos2Disk d;
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("SORT.TUR", Pattern(100), 0x42, tools);
  // TOOLS holds itself, and a way back to the main directory; ONE.BAS holds
  // a directory beyond the disk.
  d.AddDirectory("SELF", tools);
  uint8_t* self = d.Entry(tools, 1);
  self[3] = static_cast<uint8_t>(tools);
  self[4] = static_cast<uint8_t>(tools >> 8);
  d.AddDirectory("UP", tools);
  uint8_t* up = d.Entry(tools, 2);
  up[3] = 361 & 0xFF;
  up[4] = 361 >> 8;
  d.AddDirectory("FAR");
  uint8_t* far = d.Entry(Dos2Disk::kMain, 1);
  far[3] = 0xD0;
  far[4] = 0x07;
  d.AddFile("ONE.BAS", Pattern(10));
  // JUNK leads into a file of machine code.
  Bytes code(1000);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(0xA9 + i * 37);
  PlacedFile program = d.AddFile("CODE.COM", code);
  d.AddDirectory("JUNK");
  uint8_t* junk = d.Entry(Dos2Disk::kMain, 4);
  junk[3] = static_cast<uint8_t>(program.sectors[0]);
  junk[4] = static_cast<uint8_t>(program.sectors[0] >> 8);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_TRUE(disk.directory.complete);
  EXPECT_EQ(disk.Paths(), "TOOLS/SORT.TUR ONE.BAS CODE.COM");
  // Each is noted, in the order met.
  const std::vector<DirectoryDamage>& damaged = disk.directory.damaged;
  ASSERT_EQ(damaged.size(), 4u);
  EXPECT_EQ(damaged[0].path, "TOOLS/SELF");
  EXPECT_EQ(damaged[0].fault, BranchFault::kRepeated);
  EXPECT_EQ(damaged[0].earlier, "TOOLS");
  EXPECT_EQ(damaged[1].path, "TOOLS/UP");
  EXPECT_EQ(damaged[1].fault, BranchFault::kRepeated);
  EXPECT_EQ(damaged[1].earlier, "");
  EXPECT_EQ(damaged[2].path, "FAR");
  EXPECT_EQ(damaged[2].fault, BranchFault::kStartOutside);
  EXPECT_EQ(damaged[2].sector, 2000u);
  EXPECT_EQ(damaged[3].path, "JUNK");
  EXPECT_EQ(damaged[3].fault, BranchFault::kNoDirectory);
  EXPECT_EQ(damaged[3].sector, program.sectors[0]);
}

// Below 32 levels the listing skips a branch, notes it, and goes on with
// the rest of the disk.
TEST(MyDosDirectory, SkipsABranchDeeperThan32Levels) {
  Dos2Disk d;
  d.AddFile("A.BAS", Pattern(10));
  uint32_t level = d.AddDirectory("L");
  std::string path = "L";
  for (int depth = 2; depth <= 40; ++depth) {
    d.AddFile("F" + std::to_string(depth - 1), Pattern(5), 0x42, level);
    level = d.AddDirectory("L", level);
    path += "/L";
  }
  d.AddFile("Z.BAS", Pattern(10));
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  std::string expected = "A.BAS", folder;
  for (int depth = 1; depth <= 32; ++depth) {
    folder += "L/";
    expected += " " + folder + "F" + std::to_string(depth);
  }
  EXPECT_EQ(disk.Paths(), expected + " Z.BAS");
  EXPECT_TRUE(disk.directory.complete);
  ASSERT_EQ(disk.directory.damaged.size(), 1u);
  EXPECT_EQ(disk.directory.damaged[0].fault, BranchFault::kTooDeep);
  EXPECT_EQ(disk.directory.damaged[0].path, folder + "L");
}

// Under -salvage a chain that meets another file's number goes on by its
// links alone, up to the entry's sector count, each sector once and none
// off the disk; where nothing is left to read, it stops as it would.
TEST(Dos2Chain, FollowsTheLinksAloneUnderSalvage) {
  struct Case {
    const char* what;
    size_t from;  // the first sector renumbered
    void (*spoil)(Dos2Disk& d, const PlacedFile& f);
    ChainFault end;  // what ended the links, when they were followed
    size_t sectorsRead;
    bool followed;
  };
  auto none = [](Dos2Disk&, const PlacedFile&) {};
  const std::vector<Case> cases = {
      {"every sector renumbered", 0, none, ChainFault::kNone, 6, true},
      {"from the third sector on", 2, none, ChainFault::kNone, 6, true},
      {"a chain longer than its entry", 1, [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 4; },
       ChainFault::kLongerThanEntry, 4, true},
      {"a chain shorter than its entry", 1, [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 9; },
       ChainFault::kShorterThanEntry, 6, true},
      {"a link off the disk", 1,
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[3], 9, 1000, 125); },
       ChainFault::kLinkOutside, 4, true},
      {"a link back", 1,
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[3], 9, f.sectors[1], 125); },
       ChainFault::kLoop, 4, true},
      {"a byte count too large", 1,
       [](Dos2Disk& d, const PlacedFile& f) { d.SetLink(f.sectors[2], 9, f.sectors[3], 200); },
       ChainFault::kByteCount, 6, true},
      // A file never closed counts no sectors: none to follow.
      {"an entry of 0 sectors", 1, [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 0; },
       ChainFault::kNone, 1, false},
      {"the wrong number past the entry's count", 5,
       [](Dos2Disk& d, const PlacedFile& f) { d.Entry(f)[1] = 5; }, ChainFault::kNone, 5, false},
  };
  const Bytes data = Pattern(125 * 5 + 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dos2Disk d;
    d.AddFile("OTHER", Pattern(10));
    PlacedFile f = d.AddFile("LOST.BAS", data);
    ASSERT_EQ(f.sectors.size(), 6u);
    for (size_t i = c.from; i < f.sectors.size(); ++i) {
      const bool last = i + 1 == f.sectors.size();
      d.SetLink(f.sectors[i], 9, last ? 0 : f.sectors[i + 1], last ? 40 : 125);
    }
    c.spoil(d, f);
    ReadBack strict(d.disk.Atr());
    const DiskFile* stopped = strict.File("LOST.BAS");
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->damage.fault, ChainFault::kWrongFileNumber);
    EXPECT_EQ(stopped->damage.sector, f.sectors[c.from]);
    EXPECT_FALSE(stopped->linksAlone);
    EXPECT_EQ(stopped->size, 125 * c.from);

    ReadBack salvaged(d.disk.Atr(), "disk.atr", ChainRule::kLinksAlone);
    const DiskFile* file = salvaged.File("LOST.BAS");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->damage.fault, ChainFault::kWrongFileNumber);
    EXPECT_EQ(file->damage.sector, f.sectors[c.from]);
    EXPECT_EQ(file->damage.found, 9u);
    EXPECT_EQ(file->damage.expected, 1u);
    EXPECT_EQ(file->linksAlone, c.followed);
    EXPECT_EQ(file->linksEnd.fault, c.end);
    const size_t bytes = c.followed ? std::min(data.size(), 125 * c.sectorsRead) : 125 * c.from;
    EXPECT_EQ(file->size, bytes);
    ChainDamage again;
    EXPECT_EQ(salvaged.Read(*file, &again), Prefix(data, bytes));
    EXPECT_EQ(again.fault, file->damage.fault);
    // The other file's chain is whole either way.
    EXPECT_TRUE(salvaged.File("OTHER")->damage.IsSound());
  }
}

// Entries of one folder that share a name, and nameless ones, are spelled
// with their places among those of the name; a deleted entry takes none,
// and names in other folders do not count.
TEST(MyDosDirectory, SpellsEntriesOfOneNameByTheirPlaces) {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  const Bytes first = Pattern(10, 1), second = Pattern(300, 2), blank = Pattern(5, 3);
  d.AddFile("BOO.TB", first, 0x43);
  d.AddFile("BOO.TB", Pattern(7), 0x80);
  d.AddFile("", blank);
  const uint32_t work = d.AddDirectory("WORK");
  d.AddFile("BOO.TB", Pattern(20), 0x42, work);
  d.AddFile("", Pattern(20), 0x42, work);
  d.AddFile("BOO.TB", second);
  d.AddFile("WORK", Pattern(30));
  const uint32_t again = d.AddDirectory("work");
  d.AddFile("X", Pattern(40), 0x42, again);
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Paths(), "BOO.TB~1 ~1 WORK~1/BOO.TB WORK~1/~1 BOO.TB~2 WORK~2 work~3/X");
  std::string plain;
  for (const DiskFile& file : disk.directory.files) plain += (plain.empty() ? "" : " ") + file.plainPath;
  EXPECT_EQ(plain, "BOO.TB  WORK/BOO.TB WORK/ BOO.TB WORK work/X");
  EXPECT_EQ(disk.Read(*disk.File("BOO.TB~1")), first);
  EXPECT_EQ(disk.Read(*disk.File("BOO.TB~2")), second);
  EXPECT_EQ(disk.Read(*disk.File("~1")), blank);
}

// Past the 256th directory (the main one counted) each further one is
// skipped and noted; the files after them are still listed.
TEST(MyDosDirectory, SkipsTheDirectoriesBeyondThe256th) {
  Dos2Disk d(3000, 128);
  d.disk.Sector(1)[0] = 'M';
  for (int outer = 0; outer < 5; ++outer) {
    const uint32_t folder = d.AddDirectory("D" + std::to_string(outer));
    for (int inner = 0; inner < 60; ++inner) d.AddDirectory("E" + std::to_string(inner), folder);
  }
  d.AddFile("LAST.BAS", Pattern(10));
  ReadBack disk(d.disk.Atr());
  ASSERT_TRUE(disk.listed);
  EXPECT_EQ(disk.Paths(), "LAST.BAS");
  EXPECT_TRUE(disk.directory.complete);
  // 1 + 5 + 250 directories listed: the last 50 of D4's are not.
  ASSERT_EQ(disk.directory.damaged.size(), 50u);
  EXPECT_EQ(disk.directory.damaged[0].path, "D4/E10");
  for (const DirectoryDamage& damage : disk.directory.damaged) EXPECT_EQ(damage.fault, BranchFault::kTooMany);
}

// MyDOS links with 16-bit sector numbers on disks above 1023 sectors, for
// files marked 0x04; on smaller disks those files still carry file numbers.
TEST(MyDosChain, ReadsSixteenBitLinksOnlyOnLargeDisks) {
  {
    Dos2Disk d(1040, 128);
    d.disk.Sector(1)[0] = 'M';
    d.AddFile("FIRST.COM", Pattern(10));
    d.nextFree = 1015;
    const Bytes data = Pattern(125 * 10 + 3);
    PlacedFile f = d.AddFile("HIGH.TXT", data, 0x46, Dos2Disk::kMain, Links::kWide);
    ASSERT_GT(f.sectors.back(), 1023u);
    PlacedFile g = d.AddFile("BROKEN.TXT", data, 0x46, Dos2Disk::kMain, Links::kWide);
    d.SetWideLink(g.sectors[2], 2000, 125);
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    EXPECT_EQ(disk.directory.format, DiskFormat::kMyDos);
    EXPECT_EQ(disk.Read(*disk.File("HIGH.TXT")), data);
    EXPECT_TRUE(disk.File("HIGH.TXT")->damage.IsSound());
    const DiskFile* broken = disk.File("BROKEN.TXT");
    EXPECT_EQ(broken->damage.fault, ChainFault::kLinkOutside);
    EXPECT_EQ(broken->damage.sector, g.sectors[2]);
    EXPECT_EQ(broken->damage.found, 2000u);
    EXPECT_EQ(broken->size, 3u * 125);
  }
  {
    // Read as 16 bits, file number 1 and sector 25 would be sector 1049.
    Dos2Disk d(720, 256);
    d.AddFile("NETCAT.XEX", Pattern(20));
    d.nextFree = 24;
    const Bytes data = Pattern(253 * 3);
    PlacedFile f = d.AddFile("NETCAT_A.XEX", data, 0x46);
    ASSERT_EQ(f.index, 1);
    ASSERT_EQ(f.sectors[1], 25u);
    ReadBack disk(d.disk.Atr());
    ASSERT_TRUE(disk.listed);
    EXPECT_EQ(disk.directory.format, DiskFormat::kAtariDos);
    EXPECT_EQ(disk.Read(*disk.File("NETCAT_A.XEX")), data);
    EXPECT_TRUE(disk.File("NETCAT_A.XEX")->damage.IsSound());
  }
}

// Sector 361 of a boot-only disk holds code or graphics, whose bytes pass
// for entries with flag bits set.
TEST(Dos2Directory, FindsNoDirectoryWhereEntriesAreNotFiles) {
  struct Case {
    const char* what;
    void (*make)(Dos2Disk& d);
    bool listed;
  };
  const std::vector<Case> cases = {
      {"game code where the directory would be",
       [](Dos2Disk& d) {
         for (uint32_t s = 361; s <= 368; ++s)
           for (int i = 0; i < 128; ++i) d.disk.Sector(s)[i] = static_cast<uint8_t>(0xA9 + i * 37);
       },
       false},
      {"an empty directory on a formatted disk", [](Dos2Disk&) {}, true},
      {"an empty directory with no VTOC", [](Dos2Disk& d) { d.disk.Sector(360)[0] = 0x10; }, false},
      {"one plausible entry among garbage",
       [](Dos2Disk& d) {
         d.AddFile("GOOD.BAS", Pattern(10));
         for (int i = 1; i < 4; ++i) {
           uint8_t* e = d.Entry(Dos2Disk::kMain, i);
           e[0] = 0x42;
           e[3] = 0xFF;
           e[4] = 0xFF;
           e[5] = 0x01;
         }
       },
       false},
      {"files behind a VTOC overwritten with text",
       [](Dos2Disk& d) {
         d.AddFile("GOOD.BAS", Pattern(10));
         d.disk.Put(360, 0, Ascii("CALL ME"));
       },
       true},
      {"a garbage entry among plausible ones",
       [](Dos2Disk& d) {
         d.AddFile("ONE.BAS", Pattern(10));
         d.AddFile("TWO.BAS", Pattern(10));
         uint8_t* e = d.Entry(Dos2Disk::kMain, 2);
         e[0] = 0x42;
         e[3] = 0xFF;
         e[5] = 0x01;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dos2Disk d;
    c.make(d);
    ReadBack disk(d.disk.Atr());
    EXPECT_TRUE(disk.opened);
    EXPECT_EQ(disk.listed, c.listed) << disk.Paths();
  }
  // A disk too small for a directory.
  ReadBack small(Dos2Disk(360).disk.Atr());
  EXPECT_TRUE(small.opened);
  EXPECT_FALSE(small.listed);
  // An empty directory of a large MyDOS disk, whose VTOC code is 3.
  Dos2Disk large(1040, 128);
  large.disk.Sector(360)[0] = 3;
  EXPECT_TRUE(ReadBack(large.disk.Atr()).listed);
}

}  // namespace
