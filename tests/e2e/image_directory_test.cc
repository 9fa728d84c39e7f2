// A disk image named alone: its directory on the listing output, one file a
// line, and the run exits with 0; the banner goes to standard error as for
// a listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "disk/writer.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// Sectors 4-6 LANDER.BAS, 7 README.TXT, 8-11 BROKEN.BAS (its second
// sector, 9, claims file 5), 12 OPEN.DAT, 13-20 the directory TOOLS, 21-22
// TOOLS/SORT.TUR.
Bytes Disk() {
  Dos2Disk d;
  d.AddFile("LANDER.BAS", SavedProgram(300));
  d.AddFile("README.TXT", Ascii("Lander: land before the fuel runs out.\x9B"));
  PlacedFile broken = d.AddFile("BROKEN.BAS", SavedProgram(400));
  d.SetLink(broken.sectors[1], 5, broken.sectors[2], 125);
  d.AddFile("OPEN.DAT", Ascii("0123456789"), 0x43);
  uint32_t tools = d.AddDirectory("TOOLS");
  // 10 ENDIF: Turbo Basic's statement 0x41.
  d.AddFile("SORT.TUR", SavedProgram(200, {Line(10, {S(0x41)})}), 0x42, tools);
  return d.disk.Atr();
}

// BROKEN.BAS lost only padding: its program is whole in its first sector,
// the one sector read. The builder's VTOC marks no sector free; the folder
// makes the disk MyDOS's.
const std::string kDirectory =
    "LANDER.BAS      300  3  Atari Basic\n"
    "README.TXT       39  1\n"
    "BROKEN.BAS      125  1  Atari Basic  chain breaks at sector 9: file number 5, expected 2; 125 bytes "
    "read\n"
    "OPEN.DAT         10  1  opened for output and never closed\n"
    "TOOLS/SORT.TUR  200  2  Turbo Basic\n"
    "MyDOS: 0 free sectors\n";

}  // namespace

TEST(ImageDirectory, OneLineAFileWithItsSizeKindAndDamage) {
  ScratchDir dir;
  dir.Write("disk.atr", Disk());
  for (const char* source : {"disk.atr", "disk.atr:"}) {
    SCOPED_TRACE(source);
    ToolResult r = RunTool({source});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kDirectory);
    EXPECT_EQ(r.err, kShortBanner);
  }
  // The listing options leave the view as it is; only the banner follows
  // -short, as in every run.
  ToolResult shortRun = RunTool({"-short", "-tbs", "-verbose", "disk.atr"});
  EXPECT_EQ(shortRun.status, 0);
  EXPECT_EQ(shortRun.out, kDirectory);
  EXPECT_EQ(shortRun.err, kLongBanner);
  // A listing file named takes the view.
  ToolResult toFile = RunTool({"disk.atr", "dir.txt"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(dir.Read("dir.txt"), kDirectory);
}

TEST(ImageDirectory, XfdAndSpartaDosImages) {
  ScratchDir dir;
  Dos2Disk dos2;
  dos2.AddFile("GAME.BAS", SavedProgram(130));
  dir.Write("disk.xfd", dos2.disk.Xfd());

  SpartaDisk sparta;
  sparta.AddFile("AUTORUN.BAS", SavedProgram(1000));
  int games = sparta.AddDirectory("GAMES");
  sparta.AddFile("X", Ascii("x"), 0x08, games);
  sparta.Finish();
  dir.Write("sparta.atr", sparta.disk.Atr());

  ToolResult xfd = RunTool({"disk.xfd"});
  EXPECT_EQ(xfd.status, 0);
  EXPECT_EQ(xfd.out, "GAME.BAS  130  2  Atari Basic\nDOS 2.0S: 0 free sectors\n");
  ToolResult sdos = RunTool({"sparta.atr"});
  EXPECT_EQ(sdos.status, 0);
  // A sector map and the data sectors it names; the builder's boot sector
  // gives no bitmap.
  EXPECT_EQ(sdos.out,
            "AUTORUN.BAS  1000  9  Atari Basic\n"
            "GAMES/X         1  2\n"
            "SpartaDOS: free sectors not counted: its boot sector places no bitmap on the disk\n");
}

// What counts as a program: the header a SAVE writes, even when the file
// is cut after it; nothing else. A program is named by the dialect -auto
// picks, or BASIC? where the run would refuse its header, unless -salvage
// reads it anyway.
TEST(ImageDirectory, ProgramsAreToldByTheirHeaderAndNamedByTheirDialect) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* kind;  // null: no program
    const char* salvaged;
  };
  auto header = [](int lomem, int vnt, int vnte, int vvt, int stmtab, int stmcur, int starp) {
    Bytes b;
    for (int w : {lomem, vnt, vnte, vvt, stmtab, stmcur, starp}) b = b + Raw({w & 0xFF, w >> 8});
    return b;
  };
  Program extended;
  extended.vntAddress = 0x0100;
  extended.extended = true;
  extended.lines = {Line(10, {S(kPrint, Num("1"))})};
  extended.banks = {{Line(20, {S(kEnd)})}, {}, {}, {}};
  const Bytes saved = SavedProgram(40);
  // 10 ENDIF (0x41, Turbo Basic's) without its last byte; 0x3D is BASIC XL's ENDIF.
  Bytes cutTurbo = SavedProgram(0, {Line(10, {S(0x41)})});
  cutTurbo.pop_back();
  const std::vector<Case> cases = {
      {"a saved program", saved, "Atari Basic", "Atari Basic"},
      {"Turbo Basic", SavedProgram(12, {Line(10, {S(0x41)})}), "Turbo Basic", "Turbo Basic"},
      {"BASIC XL", SavedProgram(0, {Line(10, {S(0x3D)})}), "Basic XL", "Basic XL"},
      {"BASIC XE with banks", extended.Build(), "Basic XE", "Basic XE"},
      {"Turbo Basic cut short", cutTurbo, "BASIC?", "Turbo Basic"},
      {"its header alone", header(0, 0x100, 0x100, 0x101, 0x101, 0x110, 0x120), "BASIC?", "Atari Basic"},
      {"a header cut short", Bytes(saved.begin(), saved.begin() + 13), nullptr, nullptr},
      {"another LOMEM", header(0x700, 0x100, 0x100, 0x101, 0x101, 0x110, 0x120), nullptr, nullptr},
      // Saved from elsewhere in memory: the header step takes it alike.
      {"the name table elsewhere", header(0, 0x700, 0x700, 0x701, 0x701, 0x710, 0x720), "BASIC?",
       "Atari Basic"},
      {"names ending after the values start", header(0, 0x100, 0x101, 0x101, 0x101, 0x110, 0x120), nullptr,
       nullptr},
      {"values after the code", header(0, 0x100, 0x100, 0x101, 0x112, 0x110, 0x120), nullptr, nullptr},
      {"code after its end", header(0, 0x100, 0x100, 0x101, 0x101, 0x121, 0x120), nullptr, nullptr},
      {"a binary load file", Raw({0xFF, 0xFF, 0x00, 0x20, 0x10, 0x20, 0x00, 0x00, 0, 0, 0, 0, 0, 0}), nullptr,
       nullptr},
  };
  Dos2Disk d;
  std::string expected, expectedSalvaged;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string name = "F" + std::to_string(i);
    d.AddFile(name, cases[i].bytes);
    const std::string size = std::to_string(cases[i].bytes.size());
    ASSERT_LE(size.size(), 2u);
    // One sector each, an empty file too.
    const std::string line =
        (i < 10 ? name + " " : name) + "  " + std::string(2 - size.size(), ' ') + size + "  1";
    expected += line + (cases[i].kind ? std::string("  ") + cases[i].kind : "") + "\n";
    expectedSalvaged += line + (cases[i].salvaged ? std::string("  ") + cases[i].salvaged : "") + "\n";
  }
  expected += "DOS 2.0S: 0 free sectors\n";
  expectedSalvaged += "DOS 2.0S: 0 free sectors\n";
  ScratchDir dir;
  dir.Write("disk.atr", d.disk.Atr());
  ToolResult r = RunTool({"disk.atr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  ToolResult salvaged = RunTool({"-salvage", "disk.atr"});
  EXPECT_EQ(salvaged.status, 0);
  EXPECT_EQ(salvaged.out, expectedSalvaged);
}

// Entries that all point at one chain hold more bytes than the disk: the
// view looks into files only while their bytes fit in it, and says so.
TEST(ImageDirectory, FilesSharingOneChainAreLookedIntoUpToTheDisksSize) {
  Dos2Disk d(1040, 128);
  d.disk.Sector(1)[0] = 'M';  // MyDOS: 16-bit links, no file numbers to stop a shared chain
  PlacedFile big = d.AddFile("BIG.BAS", SavedProgram(40000), 0x46, Dos2Disk::kMain, Links::kWide);
  // 320 sectors of 125 bytes each, the copies' the same ones.
  std::string expected = "BIG.BAS  40000  320  Atari Basic\n";
  for (int i = 1; i <= 5; ++i) {
    PlacedFile copy = d.AddFile("C" + std::to_string(i), {}, 0x46, Dos2Disk::kMain, Links::kWide);
    std::copy(d.Entry(big) + 1, d.Entry(big) + 5, d.Entry(copy) + 1);
    // 133120 bytes of sectors and 64 KiB more: four files of 40000 bytes.
    expected += "C" + std::to_string(i) + "       40000  320" + (i < 4 ? "  Atari Basic" : "") + "\n";
  }
  expected += "MyDOS: 0 free sectors\n";
  ScratchDir dir;
  dir.Write("disk.atr", d.disk.Atr());
  ToolResult r = RunTool({"disk.atr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, std::string(kShortBanner) +
                       "Files of disk image 'disk.atr' share sectors: those beyond the disk's size were not "
                       "looked into\n");
}

// A locked file says so; the last line names the DOS and counts the free
// sectors its map marks.
TEST(ImageDirectory, LockedFilesAndTheDisksFreeSectors) {
  Dos2Disk d;
  d.AddFile("DOS.SYS", Bytes(400, 0x60), 0x62);  // sectors 4-7
  d.AddFile("GAME.BAS", SavedProgram(130));      // 8-9
  d.WriteVtoc();
  SpartaDisk sparta;
  sparta.AddFile("KEEP.DAT", Bytes(10, 1), 0x09);
  sparta.Finish();
  ScratchDir dir;
  dir.Write("dos2.atr", d.disk.Atr());
  dir.Write("sparta.atr", sparta.disk.Atr());
  Dos2Disk text;
  text.AddFile("A.DAT", Bytes(10, 1));
  text.disk.Put(360, 0, Ascii("Hello"));
  dir.Write("text.atr", text.disk.Atr());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dos2.atr",
       "DOS.SYS   400  4  locked\n"
       "GAME.BAS  130  2  Atari Basic\n"
       "DOS 2.0S: 701 free sectors\n"},
      // A map and a data sector.
      {"sparta.atr",
       "KEEP.DAT  10  2  locked\n"
       "SpartaDOS: free sectors not counted: its boot sector places no bitmap on the disk\n"},
      {"text.atr",
       "A.DAT  10  1\n"
       "DOS 2.0S: free sectors not counted: its VTOC (sector 360) is none that DOS 2.0, 2.5 or MyDOS writes: "
       "code 72, 27749 sectors counted on a disk of 720\n"},
  };
  for (const auto& [image, view] : cases) {
    SCOPED_TRACE(image);
    ToolResult r = RunTool({image});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, view);
  }
  // New disks of each kind: the last line alone.
  const std::vector<std::pair<DiskKind, std::string>> kinds = {
      {DiskKind::kDos2Single, "DOS 2.0S: 707 free sectors\n"},
      {DiskKind::kDos2Double, "DOS 2.0D: 707 free sectors\n"},
      {DiskKind::kDos25Enhanced, "DOS 2.5: 1010 free sectors\n"},
      {DiskKind::kMyDosDouble, "MyDOS: 708 free sectors\n"},
  };
  for (const auto& [kind, view] : kinds) {
    std::vector<uint8_t> bytes;
    NewDiskImage(kind, DiskImageKind::kAtr, &bytes);
    dir.Write("new.atr", bytes);
    EXPECT_EQ(RunTool({"new.atr"}).out, view);
  }
}
