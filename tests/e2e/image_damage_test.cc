// Damage in one corner of an image's directory stays there: a branch
// deeper than the listing goes, a directory that loops back or starts
// off the disk is reported and skipped, and the rest is listed; a path
// that is not found in such an image says that the directory was read
// only in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// 10 PRINT "<text>"
Bytes Printing(const std::string& text) {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Str(text))})};
  return p.Build();
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A.BAS; 40 directories L, one inside the other, each holding a file Fn
// (n its level) of n bytes; BACK, a directory that is the main one again;
// FAR, one that starts beyond the disk; Z.BAS.
Bytes DamagedTree() {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("A.BAS", Printing("A"));
  uint32_t level = d.AddDirectory("L");
  for (int n = 1; n <= 40; ++n) {
    d.AddFile("F" + std::to_string(n), Bytes(static_cast<size_t>(n), 0x41), 0x42, level);
    if (n < 40) level = d.AddDirectory("L", level);
  }
  d.AddDirectory("BACK");
  uint8_t* back = d.Entry(Dos2Disk::kMain, 2);
  back[3] = 361 & 0xFF;
  back[4] = 361 >> 8;
  d.AddDirectory("FAR");
  uint8_t* far = d.Entry(Dos2Disk::kMain, 3);
  far[3] = 0xD0;
  far[4] = 0x07;
  d.AddFile("Z.BAS", Printing("Z"));
  return d.disk.Atr();
}

const std::string kSkipped =
    "Directory '" + Repeated("L/", 32) +
    "L' of disk image 'tree.atr' skipped: it lies more than 32 levels below the main directory\n"
    "Directory 'BACK' of disk image 'tree.atr' skipped: it starts at sector 361, where the main directory "
    "starts\n"
    "Directory 'FAR' of disk image 'tree.atr' skipped: its first sector, 2000, is outside the disk's 720 "
    "sectors\n";

}  // namespace

TEST(ImageDamage, TheViewListsAllButTheDamagedBranchesAndReportsThem) {
  ScratchDir dir;
  dir.Write("tree.atr", DamagedTree());
  const Bytes a = Printing("A"), z = Printing("Z");
  auto line = [](const std::string& path, size_t size, const std::string& kind) {
    // The longest path: 32 levels of "L/" and "F32".
    const size_t width = 2 * 32 + 3;
    // Every file takes one sector.
    return path + std::string(width - path.size(), ' ') + "  " + (size < 10 ? " " : "") +
           std::to_string(size) + "  1" + kind + "\n";
  };
  std::string expected = line("A.BAS", a.size(), "  Atari Basic");
  for (int n = 1; n <= 32; ++n) expected += line(Repeated("L/", n) + "F" + std::to_string(n), n, "");
  expected += line("Z.BAS", z.size(), "  Atari Basic");
  // The builder's VTOC marks no sector free.
  expected += "MyDOS: 0 free sectors\n";
  ASSERT_LT(a.size(), 100u);
  ToolResult r = RunTool({"tree.atr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, kShortBanner + kSkipped);
}

TEST(ImageDamage, ALookupInAnImageReadInPartSaysSo) {
  ScratchDir dir;
  dir.Write("tree.atr", DamagedTree());
  // Found: listed as ever, without a word on the damage elsewhere.
  for (const std::string& path : {std::string("Z.BAS"), std::string("a")}) {
    SCOPED_TRACE(path);
    ToolResult r = RunTool({"-short", "tree.atr:" + path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Done!\n");
  }
  // Not found: it may lie where the listing did not go.
  for (const std::string& path :
       {Repeated("L/", 33) + "F33", std::string("BACK/A.BAS"), std::string("NONE")}) {
    SCOPED_TRACE(path);
    ToolResult r = RunTool({"-short", "tree.atr:" + path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              kLongBanner + ("No file '" + path + "' in disk image 'tree.atr': its directory was read " +
                             "only in part\n" + kSkipped));
  }
}

// A DOS 2 disk whose boot sector happens to bear the marks of SpartaDOS,
// pointing at a sector of zeros: its DOS 2 directory is the one listed.
TEST(ImageDamage, ABootSectorThatOnlyLooksLikeSpartaDosLeavesTheDos2Directory) {
  Dos2Disk d;
  d.AddFile("A.BAS", Printing("A"));
  d.AddFile("Z.BAS", Printing("Z"));
  d.disk.Sector(1)[7] = 0x80;
  d.disk.PutWord(1, 9, 400);
  d.disk.Sector(1)[31] = 0x80;
  ScratchDir dir;
  dir.Write("boot.atr", d.disk.Atr());
  const std::string size = std::to_string(Printing("A").size());
  ToolResult view = RunTool({"boot.atr"});
  EXPECT_EQ(view.status, 0);
  EXPECT_EQ(view.out, "A.BAS  " + size + "  1  Atari Basic\nZ.BAS  " + size +
                          "  1  Atari Basic\nDOS 2.0S: 0 free sectors\n");
  EXPECT_EQ(view.err, kShortBanner);
  ToolResult listed = RunTool({"-short", "boot.atr:Z.BAS"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "10 PRINT \"Z\"\n");
}

namespace {

// Gives every sector of a file's chain the file number `number`, as where
// the directory was rewritten without its chains.
void Renumber(Dos2Disk& d, const PlacedFile& f, int number, size_t size) {
  for (size_t i = 0; i < f.sectors.size(); ++i) {
    const bool last = i + 1 == f.sectors.size();
    d.SetLink(f.sectors[i], number, last ? 0 : f.sectors[i + 1],
              last ? static_cast<int>(size - 125 * i) : 125);
  }
}

Bytes Padded(Bytes bytes, size_t size) {
  bytes.resize(size, 0x55);
  return bytes;
}

}  // namespace

// Every entry's chain carries another file's number: by the DOS rules
// nothing of any file is read; -salvage follows each by its links, and the
// view says of each that it did.
TEST(ImageDamage, SalvageRecoversChainsOfWrongFileNumbersAndTheViewSaysWhich) {
  Dos2Disk d;
  const Bytes a = Padded(Printing("A"), 300), c = Padded(Printing("C"), 100);
  const Bytes b = Bytes(130, 0x41);
  Renumber(d, d.AddFile("A.BAS", a), 2, a.size());  // sectors 4-6
  Renumber(d, d.AddFile("B.DAT", b), 3, b.size());  // 7-8
  Renumber(d, d.AddFile("C.BAS", c), 4, c.size());  // 9
  ScratchDir dir;
  dir.Write("renumbered.atr", d.disk.Atr());
  dir.Write("a.bas", a);

  ToolResult strict = RunTool({"renumbered.atr"});
  EXPECT_EQ(strict.status, 0);
  EXPECT_EQ(strict.out,
            "A.BAS  0  0  chain breaks at sector 4: file number 2, expected 0; 0 bytes read\n"
            "B.DAT  0  0  chain breaks at sector 7: file number 3, expected 1; 0 bytes read\n"
            "C.BAS  0  0  chain breaks at sector 9: file number 4, expected 2; 0 bytes read\n"
            "DOS 2.0S: 0 free sectors\n");
  ToolResult salvaged = RunTool({"-salvage", "renumbered.atr"});
  EXPECT_EQ(salvaged.status, 0);
  EXPECT_EQ(
      salvaged.out,
      "A.BAS  300  3  Atari Basic  file number 2 at sector 4, expected 0: followed by its links alone; 300 "
      "bytes read\n"
      "B.DAT  130  2  file number 3 at sector 7, expected 1: followed by its links alone; 130 bytes read\n"
      "C.BAS  100  1  Atari Basic  file number 4 at sector 9, expected 2: followed by its links alone; 100 "
      "bytes read\n"
      "DOS 2.0S: 0 free sectors\n");
  EXPECT_EQ(salvaged.err, kShortBanner);

  // And the program lists as its bytes do.
  ToolResult loose = RunTool({"-salvage", "-short", "a.bas"});
  ToolResult listed = RunTool({"-salvage", "-short", "renumbered.atr:A.BAS"});
  EXPECT_EQ(listed.status, loose.status);
  EXPECT_EQ(listed.out, loose.out);
  EXPECT_EQ(listed.err,
            std::string(kLongBanner) +
                "A.BAS: file number 2 at sector 4, expected 0: followed by its links alone; 300 bytes "
                "read\n" +
                WithoutBanner(loose.err));
}

// A SpartaDOS directory of more entries than a listing reads: the view
// shows as many as it reads and says the directory was listed in part, and
// a name beyond them is not found "in part".
TEST(ImageDamage, ASpartaDosDirectoryBeyondTheListingsLimitIsListedInPart) {
  SpartaDisk sparta(20000, 128);
  const int files = 16384 + 6;
  for (int i = 0; i < files; ++i) sparta.AddFile("F" + std::to_string(i), {});
  sparta.Finish();
  ScratchDir dir;
  dir.Write("big.atr", sparta.disk.Atr());
  const std::string inPart =
      "Directory of disk image 'big.atr' listed in part: it goes beyond what any disk holds\n";
  ToolResult view = RunTool({"big.atr"});
  EXPECT_EQ(view.status, 0);
  EXPECT_EQ(view.err, kShortBanner + inPart);
  EXPECT_EQ(std::count(view.out.begin(), view.out.end(), '\n'), 16384 + 1);
  EXPECT_EQ(view.out.substr(0, view.out.find('\n')), "F0      0  1");
  ToolResult beyond = RunTool({"-short", "big.atr:F16388"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err,
            kLongBanner +
                ("No file 'F16388' in disk image 'big.atr': its directory was read only in part\n" + inPart));
}
