// IMAGE:PATH as the source: the program PATH inside the disk image IMAGE,
// listed exactly as the same bytes are as a loose file, and the runs that
// stop because the image or the path does not give one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/banner.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// 10 PRINT "HI"
Bytes Hello() {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Str("HI"))})};
  return p.Build();
}

// 10 PRINT "BYE"
Bytes Bye() {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Str("BYE"))})};
  return p.Build();
}

Bytes Disk() {
  Dos2Disk d;
  d.AddFile("LANDER.BAS", Hello());
  d.AddFile("LANDER.LST", Ascii("10 PRINT \"HI\"\x9B"));
  d.AddFile("HELLO.BAS", Hello());
  return d.disk.Atr();
}

}  // namespace

// Each stops with one message after the banner, exit status 1, and no
// listing file made.
TEST(ImageSource, RunsThatFindNoProgramInTheImage) {
  ScratchDir dir;
  ASSERT_EQ(mkdir((dir.Path() + "/folder").c_str(), 0700), 0);
  dir.Write("disk.atr", Disk());
  dir.Write("prog.bas", Hello());
  dir.Write("short.atr", Raw({0x96, 0x02, 0x10, 0x00, 0x80, 0x00, 0x00}));
  dir.Write("blank.atr", SectorDisk(720, 128).Atr());
  struct Case {
    std::string source;
    std::string message;
  };
  const std::string missing = std::string("hint: the system says: ") + strerror(ENOENT) + "\n";
  const std::vector<Case> cases = {
      {"short.atr", "Can't read disk image 'short.atr': 7 bytes, shorter than the 16-byte ATR header\n"},
      {"short.atr:LANDER.BAS",
       "Can't read disk image 'short.atr': 7 bytes, shorter than the 16-byte ATR header\n"},
      // Named as an image, a file that is none cannot be read as one.
      {"prog.bas:LANDER.BAS",
       "Can't read disk image 'prog.bas': no ATR signature (0x96 0x02) and no .xfd name\n"},
      {"blank.atr", "No directory found in disk image 'blank.atr'\n"},
      {"blank.atr:LANDER.BAS", "No directory found in disk image 'blank.atr'\n"},
      {"disk.atr:MISSING.BAS", "No file 'MISSING.BAS' in disk image 'disk.atr'\n"},
      {"disk.atr:LANDER.BAS/X", "No file 'LANDER.BAS/X' in disk image 'disk.atr'\n"},
      {"disk.atr:LANDER.B", "No file 'LANDER.B' in disk image 'disk.atr'\n"},
      {"disk.atr:LANDER",
       "More than one file fits 'LANDER' in disk image 'disk.atr': LANDER.BAS, LANDER.LST\n"},
      // Neither an image nor a file: the source cannot be opened, as ever.
      {"none.atr:LANDER.BAS", "Can't open input file 'none.atr:LANDER.BAS'\n" + missing},
      {"folder:LANDER.BAS", "Can't open input file 'folder:LANDER.BAS'\n" + missing},
      {":LANDER.BAS", "Can't open input file ':LANDER.BAS'\n" + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ToolResult r = RunTool({c.source, "out.lst"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kShortBanner + c.message);
    EXPECT_FALSE(dir.Exists("out.lst"));
  }
}

// A file named .atr or .xfd is taken as an image and, where it is none
// that can be read, refused with the reason, whether named alone or before
// a path, held in memory or read through its handle; never listed as a
// program.
TEST(ImageSource, FilesNamedAsImagesThatAreNoneAreRefusedWithTheReason) {
  ScratchDir dir;
  const Bytes xfd = Dos2Disk().disk.Xfd();
  ASSERT_EQ(xfd.size(), 92160u);
  dir.Write("empty.atr", Bytes());
  dir.Write("empty.xfd", Bytes());
  dir.Write("short.xfd", Bytes(92159, 0));
  dir.Write("long.XFD", xfd + Raw({0}));
  dir.Write("whole256.xfd", Bytes(720 * 256, 0));
  dir.Write("prog.atr", Hello());
  dir.Write("headerless.atr", xfd);
  Bytes big = Dos2Disk(720, 256).disk.Atr();
  big[4] = 0x00;
  big[5] = 0x02;
  dir.Write("big.atr", big);
  struct Case {
    const char* image;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"empty.atr", "the file is empty"},
      {"empty.xfd", "the file is empty"},
      {"short.xfd", "92159 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"long.XFD", "92161 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"whole256.xfd", "184320 bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)"},
      {"prog.atr", "no ATR signature (0x96 0x02) at its start"},
      {"headerless.atr", "no ATR signature (0x96 0x02) at its start"},
      {"big.atr", "sector size 512 in its header: only 128- and 256-byte sectors are read"},
  };
  for (const Case& c : cases) {
    const std::string message = std::string("Can't read disk image '") + c.image + "': " + c.why + "\n";
    for (const std::string& source : {std::string(c.image), std::string(c.image) + ":LANDER.BAS"}) {
      for (bool throughHandle : {false, true}) {
        SCOPED_TRACE(source + (throughHandle ? " through its handle" : ""));
        std::unique_ptr<InputThroughHandle> handle;
        if (throughHandle) handle = std::make_unique<InputThroughHandle>();
        ToolResult r = RunTool({"-short", source, "out.lst"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, kLongBanner + message);
        EXPECT_FALSE(dir.Exists("out.lst"));
      }
    }
  }
}

// The sizes an XFD image is taken at, 256-byte sectors among them.
TEST(ImageSource, XfdImagesOfEachSize) {
  ScratchDir dir;
  for (auto [sectors, size] : {std::pair<uint32_t, uint16_t>{720, 128}, {1040, 128}, {720, 256}}) {
    const std::string what = std::to_string(sectors) + "x" + std::to_string(size);
    SCOPED_TRACE(what);
    Dos2Disk d(sectors, size);
    d.AddFile("HELLO.BAS", Hello());
    dir.Write(what + ".xfd", d.disk.Xfd());
    ToolResult view = RunTool({what + ".xfd"});
    EXPECT_EQ(view.status, 0);
    // One sector; the builder's VTOC marks none free.
    EXPECT_EQ(view.out, "HELLO.BAS  " + std::to_string(Hello().size()) + "  1  Atari Basic\n" +
                            (size == 256 ? "DOS 2.0D" : "DOS 2.0S") + ": 0 free sectors\n");
    ToolResult listed = RunTool({"-short", what + ".xfd:HELLO.BAS"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "10 PRINT \"HI\"\n");
  }
}

// The image is the input: a listing into it would destroy it.
TEST(ImageSource, ListingIntoTheImageIsRefused) {
  ScratchDir dir;
  const Bytes disk = Disk();
  dir.Write("disk.atr", disk);
  for (const char* source : {"disk.atr", "disk.atr:HELLO.BAS", "./disk.atr:HELLO"}) {
    SCOPED_TRACE(source);
    ToolResult r = RunTool({"-short", source, "./disk.atr"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Output file './disk.atr' is the input file\n");
    EXPECT_EQ(dir.Read("disk.atr"), std::string(disk.begin(), disk.end()));
  }
}

// A path that names a file is that file, ":" or not; only a path that
// names nothing is looked for in an image.
TEST(ImageSource, AnExistingFileIsAlwaysThatFile) {
  ScratchDir dir;
  dir.Write("disk.atr", Disk());
  dir.Write("disk.atr:HELLO.BAS", Bye());
  ToolResult r = RunTool({"-short", "disk.atr:HELLO.BAS"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "10 PRINT \"BYE\"\n");
  EXPECT_EQ(r.err, std::string(kLongBanner) + "Done!\n");
}

namespace {

// Five sectors' worth: names, values and 40 lines of PRINT.
Bytes Lander() {
  Program p;
  p.vntAddress = 0x0100;
  p.names = {"FUEL", "A$"};
  p.values = {Scalar(0, "250"), StringVar(0x81, 1, 0, 5, 10)};
  for (int i = 1; i <= 40; ++i)
    p.lines.push_back(Line(10 * i, {S(kPrint, Str("LINE " + std::to_string(i)) + Op(kSemicolon) + Var(0))}));
  return p.Build();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The run over `source` shows what the run over a loose file of `bytes`
// shows, but for the source named in the listing.
void ExpectListedAsLoose(const ScratchDir& dir, const std::string& source, const Bytes& bytes) {
  dir.Write("loose.bas", bytes);
  const std::vector<std::vector<std::string>> modes = {
      {}, {"-short"}, {"-atari"}, {"-verbose", "-tbs"}, {"-atari", "@"}, {"-auto", "@"}};
  for (std::vector<std::string> mode : modes) {
    SCOPED_TRACE(source + (mode.empty() ? "" : " " + mode[0]));
    // "@" stands for a listing file.
    const bool toFile = !mode.empty() && mode.back() == "@";
    if (toFile) mode.pop_back();
    std::vector<std::string> loose = mode, inImage = mode;
    loose.push_back("loose.bas");
    inImage.push_back(source);
    if (toFile) {
      loose.push_back("loose.lst");
      inImage.push_back("image.lst");
    }
    const ToolResult a = RunTool(loose);
    const ToolResult b = RunTool(inImage);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.out, Replaced(a.out, "Input file: loose.bas\n", "Input file: " + source + "\n"));
    EXPECT_EQ(b.err, a.err);
    if (toFile) {
      EXPECT_EQ(dir.Read("image.lst"),
                Replaced(dir.Read("loose.lst"), "Input file: loose.bas\n", "Input file: " + source + "\n"));
    }
  }
}

}  // namespace

TEST(ImageSource, AProgramListsAsItsBytesDoAsALooseFile) {
  ScratchDir dir;
  const Bytes lander = Lander();
  ASSERT_GT(lander.size(), 4 * 125u);
  Dos2Disk dos2;
  dos2.AddFile("README.TXT", Ascii("Read me\x9B"));
  dos2.AddFile("LANDER.BAS", lander);
  dos2.AddFile("HELLO.BAS", Hello());
  uint32_t tools = dos2.AddDirectory("TOOLS");
  dos2.AddFile("SORT.TUR", Bye(), 0x42, tools);
  dir.Write("disk.atr", dos2.disk.Atr());
  dir.Write("disk.xfd", dos2.disk.Xfd());
  SpartaDisk sparta(720, 256);
  int games = sparta.AddDirectory("GAMES");
  sparta.AddFile("LANDER.BAS", lander, 0x08, games);
  sparta.Finish();
  dir.Write("sparta.atr", sparta.disk.Atr());

  for (const char* source : {"disk.atr:LANDER.BAS", "disk.atr:lander", "disk.xfd:Lander.Bas",
                             "sparta.atr:GAMES/LANDER.BAS", "sparta.atr:games>lander"}) {
    ExpectListedAsLoose(dir, source, lander);
  }
  ExpectListedAsLoose(dir, "disk.atr:TOOLS/SORT.TUR", Bye());
  ExpectListedAsLoose(dir, "disk.atr:tools>sort", Bye());
  // Any file lists, a program or not.
  ExpectListedAsLoose(dir, "disk.atr:README.TXT", Ascii("Read me\x9B"));
}

// What a broken chain gave is listed, after the report of where it broke;
// -salvage reads the program that is cut short as it would a loose file.
TEST(ImageSource, ADamagedChainIsReportedAndWhatWasReadIsListed) {
  ScratchDir dir;
  const Bytes lander = Lander();
  Dos2Disk d;
  d.AddFile("DOS.SYS", Bytes(300, 0x60));  // sectors 4-6
  PlacedFile broken = d.AddFile("LANDER.BAS", lander);
  ASSERT_EQ(broken.index, 1);
  ASSERT_EQ(broken.sectors[2], 9u);
  d.SetLink(broken.sectors[2], 1, 1000, 125);
  dir.Write("disk.atr", d.disk.Atr());
  const std::string report =
      "LANDER.BAS: chain breaks at sector 9: link to sector 1000, outside the disk's 720 sectors; 375 bytes "
      "read\n";

  ToolResult r = RunTool({"-short", "disk.atr:LANDER.BAS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(kLongBanner) + report +
                       "File Length Incorrect!\nhint: the file holds 375 bytes, " +
                       "its header says the program takes " + std::to_string(lander.size()) +
                       "; -salvage lists what it holds\n");

  const Bytes cut(lander.begin(), lander.begin() + 375);
  dir.Write("cut.bas", cut);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-salvage"}, {"-salvage", "-short"}}) {
    std::vector<std::string> loose = options, inImage = options;
    loose.push_back("cut.bas");
    inImage.push_back("disk.atr:LANDER.BAS");
    const ToolResult a = RunTool(loose);
    const ToolResult b = RunTool(inImage);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(b.out, Replaced(a.out, "Input file: cut.bas\n", "Input file: disk.atr:LANDER.BAS\n"));
    const std::string banner = options.size() == 1 ? kShortBanner : kLongBanner;
    EXPECT_EQ(b.err, banner + report + WithoutBanner(a.err));
  }
}

// A chain that runs into sectors of another file number stops there, as
// DOS stops; -salvage follows it on by its links alone, within the entry's
// sector count, and says so: here it gives the whole program.
TEST(ImageSource, SalvageFollowsAChainOfWrongFileNumbersByItsLinks) {
  ScratchDir dir;
  const Bytes lander = Lander();
  Dos2Disk d;
  d.AddFile("DOS.SYS", Bytes(300, 0x60));  // sectors 4-6
  PlacedFile renumbered = d.AddFile("LANDER.BAS", lander);
  ASSERT_EQ(renumbered.index, 1);
  ASSERT_EQ(renumbered.sectors[0], 7u);
  for (size_t i = 0; i < renumbered.sectors.size(); ++i) {
    const bool last = i + 1 == renumbered.sectors.size();
    d.SetLink(renumbered.sectors[i], 5, last ? 0 : renumbered.sectors[i + 1],
              last ? static_cast<int>(lander.size() - 125 * i) : 125);
  }
  dir.Write("disk.atr", d.disk.Atr());
  dir.Write("lander.bas", lander);

  ToolResult strict = RunTool({"-short", "disk.atr:LANDER.BAS"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err,
            std::string(kLongBanner) +
                "LANDER.BAS: chain breaks at sector 7: file number 5, expected 1; 0 bytes read\n" +
                "File Length Incorrect!\nhint: the file is empty\n");

  const std::string report =
      "LANDER.BAS: file number 5 at sector 7, expected 1: followed by its links alone; " +
      std::to_string(lander.size()) + " bytes read\n";
  ToolResult loose = RunTool({"-salvage", "-short", "lander.bas"});
  ToolResult salvaged = RunTool({"-salvage", "-short", "disk.atr:LANDER.BAS"});
  EXPECT_EQ(salvaged.status, 0);
  EXPECT_EQ(salvaged.out, loose.out);
  EXPECT_EQ(salvaged.err, kLongBanner + report + WithoutBanner(loose.err));
}
