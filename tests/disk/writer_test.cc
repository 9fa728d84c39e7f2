// The writing side: new disks of each kind, files written, replaced and
// deleted by the rules of DOS 2, and every image refused that does not
// read whole, with the reason and its bytes as they were.
#include "disk/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/dos2.h"
#include "support/disk_builder.h"
#include "support/disk_reader.h"

using namespace fixture;

namespace {

Bytes Pattern(size_t size, int seed = 0) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(i * 7 + i / 125 + static_cast<size_t>(seed));
  return bytes;
}

DiskBytes Data(const Bytes& bytes) { return DiskBytes(bytes.begin(), bytes.end()); }

Bytes NewImage(DiskKind kind, DiskImageKind form = DiskImageKind::kAtr) {
  std::vector<uint8_t> bytes;
  NewDiskImage(kind, form, &bytes);
  return bytes;
}

struct Kind {
  const char* name;
  DiskKind kind;
  uint32_t sectors;
  uint16_t sectorSize;
  uint32_t free;  // sectors a new disk has free
  DiskFormat format;
};

const Kind kKinds[] = {
    {"dos2-sd", DiskKind::kDos2Single, 720, 128, 707, DiskFormat::kAtariDos},
    {"dos2-dd", DiskKind::kDos2Double, 720, 256, 707, DiskFormat::kAtariDos},
    {"dos25-ed", DiskKind::kDos25Enhanced, 1040, 128, 1010, DiskFormat::kAtariDos},
    {"mydos-dd", DiskKind::kMyDosDouble, 720, 256, 708, DiskFormat::kMyDos},
};

// Sector n of an ATR image of short boot sectors.
const uint8_t* SectorOf(const Bytes& atr, uint16_t sectorSize, uint32_t n) {
  if (sectorSize == 128 || n <= 3) return atr.data() + 16 + (n - 1) * 128;
  return atr.data() + 16 + 384 + (n - 4) * 256;
}

uint32_t WordAt(const uint8_t* bytes) { return bytes[0] | (bytes[1] << 8); }

// The sectors of a listed file's chain, in order.
std::vector<uint32_t> ChainOf(const ReadBack& disk, const DiskFile& file) {
  WalkState walk(disk.image.sectorCount, UINT64_MAX);
  DiskFile copy = file;
  std::vector<uint32_t> chain;
  ReadDos2Chain(disk.image, walk, &copy, nullptr, &chain);
  return chain;
}

}  // namespace

// Sector 360 of each kind worked out from the layouts: the code, the
// sectors counted, the free ones, and the bits (sectors 0-3 and 360-368 in
// use, the rest free up to 719, or 720 on MyDOS).
TEST(NewDisk, EachKindIsFormattedAndEmpty) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    DiskKind named;
    ASSERT_TRUE(DiskKindNamed(k.name, &named));
    EXPECT_EQ(named, k.kind);
    const Bytes atr = NewImage(k.kind);
    const size_t body = k.sectorSize == 128 ? k.sectors * 128 : 384 + (k.sectors - 3) * 256;
    ASSERT_EQ(atr.size(), 16 + body);
    EXPECT_EQ(WordAt(atr.data()), 0x0296u);
    EXPECT_EQ(WordAt(atr.data() + 2), body / 16);
    EXPECT_EQ(WordAt(atr.data() + 4), k.sectorSize);
    const uint8_t* vtoc = SectorOf(atr, k.sectorSize, 360);
    EXPECT_EQ(vtoc[0], 2);
    const uint32_t counted = k.kind == DiskKind::kDos25Enhanced ? 1010 : k.free;
    EXPECT_EQ(WordAt(vtoc + 1), counted);
    EXPECT_EQ(WordAt(vtoc + 3), k.kind == DiskKind::kDos25Enhanced ? 707u : k.free);
    EXPECT_EQ(vtoc[10], 0x0F);                                                 // sectors 0-7
    EXPECT_EQ(vtoc[10 + 45], 0x00);                                            // 360-367
    EXPECT_EQ(vtoc[10 + 46], 0x7F);                                            // 368-375
    EXPECT_EQ(vtoc[10 + 89], 0xFF);                                            // 712-719
    EXPECT_EQ(vtoc[10 + 90], k.kind == DiskKind::kMyDosDouble ? 0x80 : 0x00);  // 720
    EXPECT_EQ(SectorOf(atr, k.sectorSize, 1)[0], k.kind == DiskKind::kMyDosDouble ? 'M' : 0);
    ReadBack disk(atr);
    ASSERT_TRUE(disk.listed);
    EXPECT_EQ(disk.directory.format, k.format);
    EXPECT_EQ(disk.Paths(), "");
    std::vector<uint8_t> bytes = atr;
    DiskWriter writer;
    std::string why;
    ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
    EXPECT_EQ(writer.FreeCount(), k.free);
  }
  EXPECT_FALSE(DiskKindNamed("dos3", nullptr));
}

// DOS 2.5's second VTOC: sectors 48-719 again in bytes 0-83, 720 (never
// given out) to 1023 in 84-121, and the 303 free ones above 719.
TEST(NewDisk, Dos25KeepsItsSecondVtoc) {
  const Bytes atr = NewImage(DiskKind::kDos25Enhanced);
  const uint8_t* second = SectorOf(atr, 128, 1024);
  EXPECT_EQ(second[0], 0xFF);    // 48-55
  EXPECT_EQ(second[39], 0x00);   // 360-367
  EXPECT_EQ(second[40], 0x7F);   // 368-375
  EXPECT_EQ(second[83], 0xFF);   // 712-719
  EXPECT_EQ(second[84], 0x7F);   // 720-727
  EXPECT_EQ(second[121], 0xFF);  // 1016-1023
  EXPECT_EQ(WordAt(second + 122), 303u);
}

TEST(NewDisk, AnXfdImageIsTheSectorsAlone) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const Bytes atr = NewImage(k.kind);
    const Bytes xfd = NewImage(k.kind, DiskImageKind::kXfd);
    EXPECT_EQ(xfd, Bytes(atr.begin() + 16, atr.end()));
    ReadBack disk(xfd, "new.xfd");
    EXPECT_TRUE(disk.listed);
  }
}

// 300 bytes: three sectors of 125, 125 and 50 bytes (two of 253 and 47),
// the first free ones from sector 4, each with the file's number 0.
TEST(DiskWriter, PutsAFileOnEachKindOfDisk) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::vector<uint8_t> bytes = NewImage(k.kind);
    DiskWriter writer;
    std::string why, path;
    ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
    const Bytes program = Pattern(300);
    ASSERT_TRUE(writer.Put("", "lander.bas", Data(program), &why, &path)) << why;
    EXPECT_EQ(path, "LANDER.BAS");
    const uint32_t sectors = k.sectorSize == 128 ? 3 : 2;
    EXPECT_EQ(writer.FreeCount(), k.free - sectors);
    ReadBack disk(bytes);
    ASSERT_TRUE(disk.listed);
    ASSERT_EQ(disk.Paths(), "LANDER.BAS");
    const DiskFile& file = disk.directory.files[0];
    EXPECT_EQ(disk.Read(file), program);
    EXPECT_TRUE(file.damage.IsSound());
    const uint8_t* entry = SectorOf(bytes, k.sectorSize, 361);
    EXPECT_EQ(entry[0], 0x42);
    EXPECT_EQ(WordAt(entry + 1), sectors);
    EXPECT_EQ(WordAt(entry + 3), 4u);
    EXPECT_EQ(std::string(entry + 5, entry + 16), "LANDER  BAS");
    const uint32_t room = k.sectorSize - 3u;
    for (uint32_t i = 0; i < sectors; ++i) {
      const uint8_t* link = SectorOf(bytes, k.sectorSize, 4 + i) + k.sectorSize - 3;
      EXPECT_EQ(link[0], 0) << i;  // file number 0, next sector below 256
      EXPECT_EQ(link[1], i + 1 < sectors ? 5 + i : 0) << i;
      EXPECT_EQ(link[2], i + 1 < sectors ? room : 300 - room * (sectors - 1)) << i;
    }
    // Sectors 4-6 in use: bits 4-6 of the VTOC's first byte of bits cleared.
    EXPECT_EQ(SectorOf(bytes, k.sectorSize, 360)[10], sectors == 3 ? 0x01 : 0x03);
    EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
        << why;
  }
}

// Files of 20000 bytes until one does not fit, then one of the room left,
// then not even an empty file: each refusal leaves the bytes as they were.
TEST(DiskWriter, FillsEachKindOfDiskUntilItIsFull) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::vector<uint8_t> bytes = NewImage(k.kind);
    DiskWriter writer;
    std::string why;
    ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
    const uint32_t room = k.sectorSize - 3u;
    const uint32_t each = (20000 + room - 1) / room;
    uint32_t files = 0;
    for (; (files + 1) * each <= k.free; ++files)
      ASSERT_TRUE(writer.Put("", "F" + std::to_string(files), Data(Pattern(20000, files)), &why)) << why;
    const std::vector<uint8_t> before = bytes;
    const uint32_t left = k.free - files * each;
    EXPECT_FALSE(writer.Put("", "LAST", Data(Pattern(20000)), &why));
    EXPECT_EQ(why, "the disk is full: 'LAST' needs " + std::to_string(each) + " sectors, " +
                       std::to_string(left) + " are free");
    EXPECT_EQ(bytes, before);
    ASSERT_TRUE(writer.Put("", "LAST", Data(Pattern(left * room, 9)), &why)) << why;
    EXPECT_EQ(writer.FreeCount(), 0u);
    const std::vector<uint8_t> full = bytes;
    EXPECT_FALSE(writer.Put("", "EMPTY", {}, &why));
    EXPECT_EQ(why, "the disk is full: 'EMPTY' needs 1 sector, 0 are free");
    EXPECT_EQ(bytes, full);
    ReadBack disk(bytes);
    ASSERT_TRUE(disk.listed);
    ASSERT_EQ(disk.directory.files.size(), files + 1);
    for (uint32_t i = 0; i < files; ++i)
      EXPECT_EQ(disk.Read(disk.directory.files[i]), Pattern(20000, i)) << i;
    EXPECT_EQ(disk.Read(disk.directory.files[files]), Pattern(left * room, 9));
    EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
        << why;
  }
}

TEST(DiskWriter, AFullDirectoryRefusesTheSixtyFifthFile) {
  std::vector<uint8_t> bytes = NewImage(DiskKind::kDos2Single);
  DiskWriter writer;
  std::string why;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(writer.Put("", "F" + std::to_string(i), {}, &why)) << why;
  const std::vector<uint8_t> before = bytes;
  EXPECT_FALSE(writer.Put("", "ONE", {}, &why));
  EXPECT_EQ(why, "the main directory is full: it holds 64 entries");
  EXPECT_EQ(bytes, before);
  // A file of a name there already still fits: it takes that entry.
  EXPECT_TRUE(writer.Put("", "F63", Data(Pattern(10)), &why)) << why;
}

// A file of a name there already takes that entry and the lowest free
// sectors, its own among them; a deleted entry is taken again, and the
// entries after it are still read.
TEST(DiskWriter, ReplacesAndDeletesFiles) {
  std::vector<uint8_t> bytes = NewImage(DiskKind::kDos2Single);
  DiskWriter writer;
  std::string why;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  ASSERT_TRUE(writer.Put("", "A.DAT", Data(Pattern(300, 1)), &why));  // sectors 4-6
  ASSERT_TRUE(writer.Put("", "B.DAT", Data(Pattern(100, 2)), &why));  // 7
  ASSERT_TRUE(writer.Put("", "a.dat", Data(Pattern(500, 3)), &why));  // 4-6 and 8
  {
    ReadBack disk(bytes);
    ASSERT_EQ(disk.Paths(), "A.DAT B.DAT");
    EXPECT_EQ(disk.Read(*disk.File("A.DAT")), Pattern(500, 3));
    EXPECT_EQ(ChainOf(disk, *disk.File("A.DAT")), (std::vector<uint32_t>{4, 5, 6, 8}));
    EXPECT_EQ(disk.Read(*disk.File("B.DAT")), Pattern(100, 2));
  }
  EXPECT_EQ(writer.FreeCount(), 707u - 5);
  ASSERT_TRUE(writer.Delete("a.dat", &why)) << why;
  EXPECT_EQ(writer.FreeCount(), 707u - 1);
  EXPECT_EQ(SectorOf(bytes, 128, 361)[0], 0x80);
  {
    ReadBack disk(bytes);
    EXPECT_EQ(disk.Paths(), "B.DAT");
  }
  ASSERT_TRUE(writer.Put("", "C.DAT", Data(Pattern(130, 4)), &why));  // entry 0, sectors 4-5
  ReadBack disk(bytes);
  ASSERT_EQ(disk.Paths(), "C.DAT B.DAT");
  EXPECT_EQ(ChainOf(disk, *disk.File("C.DAT")), (std::vector<uint32_t>{4, 5}));
  EXPECT_EQ(disk.Read(*disk.File("C.DAT")), Pattern(130, 4));
  EXPECT_FALSE(writer.Delete("A.DAT", &why));
  EXPECT_EQ(why, "no file 'A.DAT'");
  EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
      << why;
}

// Letters are put in capitals; anything else that does not fit is refused
// and never changed to fit.
TEST(DiskWriter, TakesNamesByTheRulesOfDos) {
  struct Case {
    const char* name;
    bool myDos;
    const char* stored;  // null: refused
    const char* why;
  };
  const std::vector<Case> cases = {
      {"lander.bas", false, "LANDER.BAS", ""},
      {"A", false, "A", ""},
      {"ABCDEFGH.ABC", false, "ABCDEFGH.ABC", ""},
      {"GAME.", false, "GAME", ""},
      {"X1.B2", false, "X1.B2", ""},
      {"NET_A.XEX", true, "NET_A.XEX", ""},
      {"ABCDEFGHI.BAS", false, nullptr, "more than 8 characters before the extension"},
      {"GAME.BASIC", false, nullptr, "more than 3 characters in the extension"},
      {"1GAME.BAS", false, nullptr, "it begins with '1', not a letter"},
      {"_GAME", true, nullptr, "it begins with '_', not a letter"},
      {"MY-GAME.BAS", false, nullptr, "'-' is no letter or digit"},
      {"MY GAME", false, nullptr, "' ' is no letter or digit"},
      {"NET_A.XEX", false, nullptr, "'_' is no letter or digit"},
      {"A$", true, nullptr, "'$' is no letter, digit or '_'"},
      {"PRÖGRAM.BAS", false, nullptr, "'Ö' is no letter or digit"},
      {"Über", false, nullptr, "it begins with 'Ü', not a letter"},
      {"A.B.C", false, nullptr, "it holds more than one period"},
      {".BAS", false, nullptr, "it has no name before the extension"},
      {"", false, nullptr, "it has no name before the extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = NewImage(c.myDos ? DiskKind::kMyDosDouble : DiskKind::kDos2Single);
    const std::vector<uint8_t> before = bytes;
    DiskWriter writer;
    std::string why, path;
    ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
    const bool put = writer.Put("", c.name, {}, &why, &path);
    EXPECT_EQ(put, c.stored != nullptr);
    if (c.stored) {
      EXPECT_EQ(path, c.stored);
    } else {
      EXPECT_EQ(why, std::string("the name '") + c.name + "' does not fit " + (c.myDos ? "MyDOS" : "DOS 2") +
                         ": " + c.why);
      EXPECT_EQ(bytes, before);
    }
  }
}

TEST(DiskWriter, ALockedFileIsNeitherReplacedNorDeleted) {
  Dos2Disk d;
  d.AddFile("DOS.SYS", Pattern(400), 0x62);
  d.AddFile("GAME.BAS", Pattern(100));
  d.WriteVtoc();
  std::vector<uint8_t> bytes = d.disk.Atr();
  const std::vector<uint8_t> before = bytes;
  DiskWriter writer;
  std::string why;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  EXPECT_FALSE(writer.Put("", "DOS.SYS", Data(Pattern(10)), &why));
  EXPECT_EQ(why, "'DOS.SYS' is locked");
  EXPECT_FALSE(writer.Delete("dos.sys", &why));
  EXPECT_EQ(why, "'DOS.SYS' is locked");
  EXPECT_EQ(bytes, before);
  EXPECT_TRUE(writer.Delete("GAME", &why)) << why;
}

// A DOS 2.5 file that reaches above sector 719 says 0x03, so that DOS 2.0
// leaves it alone; its sectors above 719 are counted in sector 1024.
TEST(DiskWriter, ADos25FileAboveSector719IsMarkedForIt) {
  std::vector<uint8_t> bytes = NewImage(DiskKind::kDos25Enhanced);
  DiskWriter writer;
  std::string why;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  ASSERT_TRUE(writer.Put("", "LOW", Data(Pattern(706 * 125)), &why)) << why;
  const Bytes high = Pattern(5 * 125 + 1, 3);  // the last low sector, 719, then 721-725
  ASSERT_TRUE(writer.Put("", "HIGH", Data(high), &why)) << why;
  EXPECT_EQ(SectorOf(bytes, 128, 361)[0], 0x42);
  EXPECT_EQ(SectorOf(bytes, 128, 361)[16], 0x03);
  EXPECT_EQ(WordAt(SectorOf(bytes, 128, 360) + 3), 0u);
  EXPECT_EQ(WordAt(SectorOf(bytes, 128, 1024) + 122), 303u - 5);
  ReadBack disk(bytes);
  ASSERT_EQ(disk.Paths(), "LOW HIGH");
  EXPECT_EQ(ChainOf(disk, *disk.File("HIGH")), (std::vector<uint32_t>{719, 721, 722, 723, 724, 725}));
  EXPECT_EQ(disk.Read(*disk.File("HIGH")), high);
}

// MyDOS folders: reached by their names or spellings, any letter case; a
// folder that is not there, or a file where a folder should be, refused.
TEST(DiskWriter, PutsFilesIntoMyDosFolders) {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("README", Pattern(50));
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("DUMP", Pattern(60), 0x42, tools);
  d.WriteVtoc(true);
  std::vector<uint8_t> bytes = d.disk.Atr();
  DiskWriter writer;
  std::string why, path;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  EXPECT_EQ(writer.FreeCount(), 708u - 1 - 8 - 1);
  ASSERT_TRUE(writer.Put("tools", "sort.tur", Data(Pattern(200, 5)), &why, &path)) << why;
  EXPECT_EQ(path, "TOOLS/SORT.TUR");
  const std::vector<uint8_t> before = bytes;
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"NOPE", "no folder 'NOPE'"},
      {"README", "'README' is a file, not a folder"},
      {"TOOLS/NOPE", "no folder 'TOOLS/NOPE'"},
  };
  for (const auto& [folder, reason] : refused) {
    EXPECT_FALSE(writer.Put(folder, "X", {}, &why)) << folder;
    EXPECT_EQ(why, reason);
  }
  EXPECT_FALSE(writer.Put("", "tools", {}, &why));
  EXPECT_EQ(why, "'TOOLS' is a folder");
  EXPECT_EQ(bytes, before);
  ReadBack disk(bytes);
  ASSERT_EQ(disk.Paths(), "README TOOLS/DUMP TOOLS/SORT.TUR");
  const DiskFile& sort = *disk.File("TOOLS/SORT.TUR");
  EXPECT_EQ(sort.fileNumber, 1);
  EXPECT_EQ(sort.directory, tools);
  EXPECT_EQ(disk.Read(sort), Pattern(200, 5));
  ASSERT_TRUE(writer.Delete("tools>dump", &why)) << why;
  EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
      << why;
}

// A MyDOS disk of 1040 sectors: VTOC code 3, 1027 sectors counted, the
// bits of sectors 0-943 in sector 360 from byte 10 and those of 944-1040
// in sector 359 from byte 0. A file that reaches past sector 1023 links
// with 16 bits and says 0x46.
TEST(DiskWriter, WritesSixteenBitLinksOnALargeMyDosDisk) {
  Dos2Disk d(1040, 128);
  d.disk.Sector(1)[0] = 'M';
  d.disk.Put(360, 0, Raw({3, 1027 & 0xFF, 1027 >> 8, 1027 & 0xFF, 1027 >> 8}));
  for (uint32_t n = 0; n <= 1040; ++n) {
    if (n <= 3 || (n >= 359 && n <= 368)) continue;
    const uint32_t byte = n / 8;
    uint8_t* at = byte < 118 ? d.disk.Sector(360) + 10 + byte : d.disk.Sector(359) + (byte - 118);
    *at |= static_cast<uint8_t>(0x80 >> (n % 8));
  }
  std::vector<uint8_t> bytes = d.disk.Atr();
  DiskWriter writer;
  std::string why;
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why)) << why;
  EXPECT_EQ(writer.FreeCount(), 1027u);
  const Bytes big = Pattern(1027 * 125, 7);
  ASSERT_TRUE(writer.Put("", "BIG.DAT", Data(big), &why)) << why;
  EXPECT_EQ(writer.FreeCount(), 0u);
  EXPECT_EQ(SectorOf(bytes, 128, 361)[0], 0x46);
  // Sector 1023 links to 1024 with 16 bits, high byte first.
  const uint8_t* link = SectorOf(bytes, 128, 1023) + 125;
  EXPECT_EQ(link[0], 0x04);
  EXPECT_EQ(link[1], 0x00);
  ReadBack disk(bytes);
  ASSERT_EQ(disk.Paths(), "BIG.DAT");
  EXPECT_TRUE(disk.directory.files[0].wideLinks);
  EXPECT_EQ(disk.Read(disk.directory.files[0]), big);
  EXPECT_EQ(WordAt(SectorOf(bytes, 128, 360) + 3), 0u);
}

// Every image that does not read whole is refused, the reason named.
// A.DAT holds sectors 4-6, B.DAT 7; 703 sectors are free.
TEST(DiskWriter, RefusesImagesThatDoNotReadWhole) {
  struct Case {
    const char* what;
    void (*spoil)(Dos2Disk& d, const PlacedFile& a);
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a file's sector marked free",
       [](Dos2Disk& d, const PlacedFile&) {
         d.disk.Sector(360)[10] |= 0x04;  // sector 5
         d.disk.PutWord(360, 3, 704);
       },
       "its VTOC marks sector 5 free, but 'A.DAT' holds it"},
      {"a sector in use that nothing holds",
       [](Dos2Disk& d, const PlacedFile&) {
         d.disk.Sector(360)[10 + 12] &= 0x7F;  // sector 96
         d.disk.PutWord(360, 3, 702);
       },
       "its VTOC marks sector 96 in use, but no file holds it"},
      {"a free count that is not the map's",
       [](Dos2Disk& d, const PlacedFile&) { d.disk.PutWord(360, 3, 700); },
       "its VTOC counts 700 free sectors, its map 703"},
      {"a boot sector marked free",
       [](Dos2Disk& d, const PlacedFile&) {
         d.disk.Sector(360)[10] |= 0x40;  // sector 1
         d.disk.PutWord(360, 3, 704);
       },
       "its VTOC marks sector 1 free, but the DOS holds it"},
      {"a chain that breaks",
       [](Dos2Disk& d, const PlacedFile& a) { d.SetLink(a.sectors[1], 9, a.sectors[2], 125); },
       "A.DAT: chain breaks at sector 5: file number 9, expected 0; 125 bytes read"},
      {"a file never closed", [](Dos2Disk& d, const PlacedFile& a) { d.Entry(a)[0] = 0x43; },
       "A.DAT: opened for output and never closed"},
      {"text where the VTOC should be",
       [](Dos2Disk& d, const PlacedFile&) { d.disk.Put(360, 0, Ascii("Hello")); },
       "its VTOC (sector 360) is none that DOS 2.0, 2.5 or MyDOS writes: code 72, 27749 sectors counted on a "
       "disk of 720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dos2Disk d;
    const PlacedFile a = d.AddFile("A.DAT", Pattern(300));
    d.AddFile("B.DAT", Pattern(100));
    d.WriteVtoc();
    c.spoil(d, a);
    std::vector<uint8_t> bytes = d.disk.Atr();
    DiskWriter writer;
    std::string why;
    EXPECT_FALSE(writer.Open(bytes, DiskImageKind::kAtr, &why));
    EXPECT_EQ(why, c.why);
  }
}

// Two folders may give one file number to two entries; their chains must
// still not meet.
TEST(DiskWriter, RefusesChainsThatShareASector) {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  const PlacedFile a = d.AddFile("A.DAT", Pattern(300));
  const uint32_t tools = d.AddDirectory("TOOLS");
  const PlacedFile x = d.AddFile("X", Pattern(100), 0x42, tools);
  ASSERT_EQ(x.index, 0);
  d.Entry(x)[1] = 3;
  d.Entry(x)[3] = static_cast<uint8_t>(a.sectors[0]);
  d.WriteVtoc(true);
  d.disk.Sector(360)[10 + x.sectors[0] / 8] |= static_cast<uint8_t>(0x80 >> (x.sectors[0] % 8));
  d.disk.PutWord(360, 3, 708 - 3 - 8);
  std::vector<uint8_t> bytes = d.disk.Atr();
  DiskWriter writer;
  std::string why;
  EXPECT_FALSE(writer.Open(bytes, DiskImageKind::kAtr, &why));
  EXPECT_EQ(why, "sector 4 belongs to both 'A.DAT' and 'TOOLS/X'");
}

TEST(DiskWriter, RefusesOtherImagesItCannotWrite) {
  // A file above 719 on a disk whose VTOC maps only 0-719.
  Dos2Disk wide(1040, 128);
  wide.nextFree = 800;
  wide.AddFile("HIGH.DAT", Pattern(10));
  wide.WriteVtoc();
  // DOS 2.5's copy of its bits in sector 1024 that disagrees with the first.
  Bytes dos25 = NewImage(DiskKind::kDos25Enhanced);
  dos25[16 + 1023 * 128] ^= 0x80;  // sector 48
  // A folder that starts beyond the disk.
  Dos2Disk outside;
  outside.disk.Sector(1)[0] = 'M';
  outside.AddDirectory("TOOLS");
  outside.AddFile("A", Pattern(10));
  outside.AddFile("B", Pattern(10));
  outside.WriteVtoc(true);
  outside.Entry(Dos2Disk::kMain, 0)[3] = 0x84;
  outside.Entry(Dos2Disk::kMain, 0)[4] = 0x03;
  SpartaDisk sparta;
  sparta.AddFile("AUTORUN.BAS", Pattern(100));
  sparta.Finish();
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {wide.disk.Atr(), "'HIGH.DAT' holds sector 800, beyond the VTOC's map of sectors 0-719"},
      {dos25, "its second VTOC (sector 1024) and its first disagree on sector 48"},
      {outside.disk.Atr(),
       "its folder 'TOOLS' skipped: its first sector, 900, is outside the disk's 720 sectors"},
      {sparta.disk.Atr(), "writing into SpartaDOS and BW-DOS images is not built yet"},
      {Bytes(16, 0) + Bytes(720 * 128, 0), "no ATR signature (0x96 0x02) at its start"},
      {AtrHeader(720 * 128, 128) + Bytes(720 * 128, 0x55), "no directory found in it"},
  };
  for (const auto& [image, reason] : cases) {
    SCOPED_TRACE(reason);
    std::vector<uint8_t> bytes = image;
    DiskWriter writer;
    std::string why;
    EXPECT_FALSE(writer.Open(bytes, DiskImageKind::kAtr, &why));
    EXPECT_EQ(why, reason);
    EXPECT_EQ(bytes, image);
  }
}

// What is read back must be what was written: a byte changed in a file, a
// file missing, a file nothing wrote.
TEST(CheckDiskImage, FindsWhatDiffersFromTheFilesWritten) {
  std::vector<uint8_t> empty = NewImage(DiskKind::kDos2Single);
  std::vector<uint8_t> bytes = empty;
  DiskWriter writer, none;
  std::string why;
  ASSERT_TRUE(none.Open(empty, DiskImageKind::kAtr, &why));
  ASSERT_TRUE(writer.Open(bytes, DiskImageKind::kAtr, &why));
  ASSERT_TRUE(writer.Put("", "A.DAT", Data(Pattern(300)), &why));
  EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
      << why;
  std::vector<uint8_t> changed = bytes;
  changed[16 + 4 * 128] ^= 1;  // sector 5
  EXPECT_FALSE(CheckDiskImage(changed.data(), changed.size(), DiskImageKind::kAtr, writer.Expected(), &why));
  EXPECT_EQ(why, "'A.DAT' does not hold what was written");
  EXPECT_FALSE(CheckDiskImage(empty.data(), empty.size(), DiskImageKind::kAtr, writer.Expected(), &why));
  EXPECT_EQ(why, "'A.DAT' is not there");
  EXPECT_FALSE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, none.Expected(), &why));
  EXPECT_EQ(why, "'A.DAT' is there, but nothing wrote it");
}
