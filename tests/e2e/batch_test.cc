// -batch through the whole tool: a folder of programs, images and other
// files, each listing against the single run of its program, the index's
// row for every kind of input and bad input, the same bytes on one thread
// and on eight, and names that would leave the output folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/batch_output.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kHeader[] = "source\tinner\tdialect\tbytes\tlines\tstate\tmessage\tlisting\n";

Bytes Title() {
  Program p;
  p.lines = {Line(10, {S(kPrint, Str("TITLE"))}), Line(20, {S(kEnd)})};
  return p.Build();
}

// Statement 0x6F, which no dialect has: every one meets one problem, so
// -auto keeps Atari BASIC.
Bytes Unknown() {
  Program p;
  p.lines = {Line(10, {S(0x6F)}), Line(20, {S(kEnd)})};
  return p.Build();
}

// 10 ENDIF: Turbo Basic's statement 0x41.
Bytes Turbo() {
  Program p;
  p.lines = {Line(10, {S(0x41)})};
  return p.Build();
}

// Sectors 4-6 LANDER.BAS, 7 README.TXT, 8-11 BROKEN.BAS (its second
// sector, 9, claims file 5: its program is whole in the first), 12-19 the
// directory TOOLS, 20-21 TOOLS/SORT.TUR.
Bytes Disk1() {
  Dos2Disk d;
  d.AddFile("LANDER.BAS", SavedProgram(300));
  d.AddFile("README.TXT", Ascii("Lander: land before the fuel runs out.\x9B"));
  PlacedFile broken = d.AddFile("BROKEN.BAS", SavedProgram(400));
  d.SetLink(broken.sectors[1], 5, broken.sectors[2], 125);
  uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("SORT.TUR", SavedProgram(200, {Line(10, {S(0x41)})}), 0x42, tools);
  return d.disk.Atr();
}

Bytes Cut() {
  Bytes cut = Title();
  cut.resize(cut.size() - 2);
  return cut;
}

// games/ holds every kind of input; extra.tbs and missing.bas are named
// beside it.
void WriteGames(const ScratchDir& dir) {
  ASSERT_EQ(mkdir("games", 0700), 0);
  ASSERT_EQ(mkdir("games/zz", 0700), 0);
  dir.Write("games/boot.atr", SectorDisk(720, 128).Atr());
  dir.Write("games/disk1.atr", Disk1());
  ASSERT_EQ(symlink("title.bas", "games/link.bas"), 0);
  dir.Write("games/notes.txt", std::string("Lander: land before the fuel runs out.\n"));
  ASSERT_EQ(mkfifo("games/pipe", 0600), 0);
  dir.Write("games/short.atr", Raw({0x96, 0x02, 0x10, 0x00, 0x80, 0x00, 0x00}));
  dir.Write("games/title.bas", Title());
  Dos2Disk tools;
  tools.AddFile("README.TXT", Ascii("Nothing to run here.\x9B"));
  dir.Write("games/tools.atr", tools.disk.Atr());
  dir.Write("games/zz/bad.bas", Unknown());
  dir.Write("games/zz/cut.bas", Cut());
  dir.Write("extra.tbs", Turbo());
}

std::string Size(const Bytes& bytes) { return std::to_string(bytes.size()); }

std::string GamesIndex() {
  return std::string(kHeader) +
         "games/boot.atr\t\t\t\t\tempty\tNo directory found in disk image 'games/boot.atr'\t\n"
         "games/disk1.atr\tLANDER.BAS\tAtari Basic\t300\t1\tintact\t\tgames/disk1.atr/LANDER.BAS.lst\n"
         "games/disk1.atr\tBROKEN.BAS\tAtari Basic\t125\t1\tdamaged\t"
         "chain breaks at sector 9: file number 5, expected 2; 125 bytes "
         "read\tgames/disk1.atr/BROKEN.BAS.lst\n"
         "games/disk1.atr\tTOOLS/SORT.TUR\tTurbo "
         "Basic\t200\t1\tintact\t\tgames/disk1.atr/TOOLS/SORT.TUR.lst\n"
         "games/link.bas\t\t\t\t\tskipped\ta symbolic link, not followed\t\n"
         "games/notes.txt\t\t\t39\t\tother\tneither a BASIC program nor a disk image\t\n"
         "games/pipe\t\t\t\t\tskipped\tneither a file nor a folder\t\n"
         "games/short.atr\t\t\t\t\tunreadable\t"
         "Can't read disk image 'games/short.atr': 7 bytes, shorter than the 16-byte ATR header\t\n"
         "games/title.bas\t\tAtari Basic\t" +
         Size(Title()) +
         "\t2\tintact\t\tgames/title.bas.lst\n"
         "games/tools.atr\t\t\t\t\tempty\tno BASIC program among 1 file\t\n"
         "games/zz/bad.bas\t\tAtari Basic\t" +
         Size(Unknown()) +
         "\t2\tdamaged\tUnknown command 6F!!!\tgames/zz/bad.bas.lst\n"
         "games/zz/cut.bas\t\t\t" +
         Size(Cut()) +
         "\t0\trefused\tFile Length Incorrect!\tgames/zz/cut.bas.lst\n"
         "extra.tbs\t\tTurbo Basic\t" +
         Size(Turbo()) +
         "\t1\tintact\t\textra.tbs.lst\n"
         "missing.bas\t\t\t\t\tunreadable\tCan't open input file 'missing.bas'\t\n";
}

// Progress, reports and the summary, in the order of the rows.
const char kGamesErr[] =
    "1 games/boot.atr\n"
    "No directory found in disk image 'games/boot.atr'\n"
    "2 games/disk1.atr\n"
    "3 games/notes.txt\n"
    "4 games/short.atr\n"
    "Can't read disk image 'games/short.atr': 7 bytes, shorter than the 16-byte ATR header\n"
    "5 games/title.bas\n"
    "6 games/tools.atr\n"
    "7 games/zz/bad.bas\n"
    "8 games/zz/cut.bas\n"
    "games/zz/cut.bas: File Length Incorrect!\n"
    "9 extra.tbs\n"
    "Can't open input file 'missing.bas'\n"
    "Batch: 6 programs listed (4 intact, 2 damaged); refused 1, other 1, empty 2, skipped 2, unreadable 2, "
    "unwritten 0\n";

// Each listing of the index is the listing file of its program's single
// run with the same options (-auto unless a dialect is among them).
void ExpectSingleRuns(const ScratchDir& dir, const std::string& out,
                      const std::vector<std::string>& options) {
  EXPECT_EQ(SingleRunDifferences(dir, out, options), "");
}

}  // namespace

TEST(Batch, ListsEveryKindOfInputWithARowForEach) {
  ScratchDir dir;
  WriteGames(dir);
  ToolResult r = RunTool({"-batch", "-short", "-j", "1", "out", "games", "extra.tbs", "missing.bas"});
  EXPECT_EQ(r.status, 1);  // two inputs were not read
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(kLongBanner) + kGamesErr);
  EXPECT_EQ(dir.Read("out/index.tsv"), GamesIndex());
  const std::map<std::string, std::string> tree = FolderTree(dir.Path() + "/out");
  std::vector<std::string> names;
  for (const auto& file : tree) names.push_back(file.first);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "extra.tbs.lst",
                       "games/disk1.atr/BROKEN.BAS.lst",
                       "games/disk1.atr/LANDER.BAS.lst",
                       "games/disk1.atr/TOOLS/SORT.TUR.lst",
                       "games/title.bas.lst",
                       "games/zz/bad.bas.lst",
                       "games/zz/cut.bas.lst",
                       "index.tsv",
                   }));
  EXPECT_EQ(tree.at("games/title.bas.lst"), "10 PRINT \"TITLE\"\n20 END \n");
  EXPECT_EQ(tree.at("games/zz/cut.bas.lst"), "");  // refused: as its single run leaves it
  ExpectSingleRuns(dir, "out", {"-short"});
}

// Full output names each program's source as its single run does; eight
// threads give the same bytes as one, on standard error too.
TEST(Batch, TheSameBytesOnOneThreadAndOnEight) {
  ScratchDir dir;
  WriteGames(dir);
  const std::vector<std::string> inputs = {"games", "extra.tbs", "missing.bas", "games/disk1.atr"};
  std::vector<std::string> one = {"-batch", "-j", "1", "one"}, eight = {"-batch", "-j", "8", "eight"};
  one.insert(one.end(), inputs.begin(), inputs.end());
  eight.insert(eight.end(), inputs.begin(), inputs.end());
  ToolResult a = RunTool(one);
  ToolResult b = RunTool(eight);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(FolderTree(dir.Path() + "/one"), FolderTree(dir.Path() + "/eight"));
  // games/disk1.atr a second time: its listings again, beside the first.
  const std::string index = dir.Read("eight/index.tsv");
  EXPECT_NE(index.find("\tgames/disk1.atr/LANDER.BAS~2.lst\n"), std::string::npos);
  EXPECT_EQ(dir.Read("eight/games/title.bas.lst")
                .find(std::string(kLongBanner) + "Input file: games/title.bas\n\n"),
            0u);
  ExpectSingleRuns(dir, "eight", {});
}

// Options reach every listing; a dialect option replaces -auto.
TEST(Batch, OptionsApplyToEveryListing) {
  ScratchDir dir;
  WriteGames(dir);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-tbs", "-list", "-short"}, {"-atari"}, {"-utf8", "-salvage"}}) {
    SCOPED_TRACE(options[0]);
    std::vector<std::string> args = {"-batch"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"out", "games/zz", "games/disk1.atr", "extra.tbs"});
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    ExpectSingleRuns(dir, "out", options);
    std::filesystem::remove_all(dir.Path() + "/out");
  }
  // Salvaged, the cut program is listed, with the failed check as its damage.
  ToolResult r = RunTool({"-batch", "-salvage", "-short", "out", "games/zz/cut.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.Read("out/index.tsv"), std::string(kHeader) + "games/zz/cut.bas\t\tAtari Basic\t" +
                                           Size(Cut()) +
                                           "\t1\tdamaged\tFile Length Incorrect!\tgames/zz/cut.bas.lst\n");
}
