// -batch where something is wrong: a listing or a folder that cannot be
// written, an output folder that cannot be made or that lies among the
// inputs, names inside an image and inputs that would lead out of the
// output folder, and programs that would take one listing's path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

Bytes Hello(const std::string& text = "HI") {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Str(text))})};
  return p.Build();
}

std::string Size(const Bytes& bytes) { return std::to_string(bytes.size()); }

// The paths of the files under a folder.
std::vector<std::string> Paths(const std::string& root) {
  std::vector<std::string> paths;
  for (const auto& file : FolderTree(root)) paths.push_back(file.first);
  return paths;
}

// Raw name bytes (eight, then three of extension) for the entry of the
// file or folder `was` in the main directory of a DOS 2 disk.
void Rename(Dos2Disk& d, const std::string& was, const Bytes& name) {
  const Bytes padded = PaddedName(was);
  for (int index = 0; index < 64; ++index) {
    uint8_t* entry = d.Entry(Dos2Disk::kMain, index);
    if (std::equal(padded.begin(), padded.end(), entry + 5)) {
      std::copy(name.begin(), name.end(), entry + 5);
      return;
    }
  }
  FAIL() << "no entry " << was;
}

Bytes Named(const std::string& name, const std::string& extension) {
  std::string padded = name, ext = extension;
  padded.resize(8, ' ');
  ext.resize(3, ' ');
  return Ascii(padded + ext);
}

}  // namespace

// A listing whose path is taken by a folder, and a folder whose path is
// taken by a file: a row and a report each, and the batch goes on. No
// partial listing stays behind.
TEST(BatchBadInput, ListingsThatCannotBeWritten) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("games", 0700), 0);
  dir.Write("games/a.bas", Hello("A"));
  dir.Write("games/b.bas", Hello("B"));
  Dos2Disk d;
  d.AddFile("P.BAS", Hello("P"));
  dir.Write("games/disk.atr", d.disk.Atr());
  ASSERT_EQ(mkdir("out", 0700), 0);
  ASSERT_EQ(mkdir("out/games", 0700), 0);
  ASSERT_EQ(mkdir("out/games/a.bas.lst", 0700), 0);
  dir.Write("out/games/disk.atr", std::string("in the way"));

  ToolResult r = RunTool({"-batch", "-short", "out", "games"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            std::string(kLongBanner) +
                "1 games/a.bas\n"
                "Can't write output file 'out/games/a.bas.lst'\n"
                "2 games/b.bas\n"
                "3 games/disk.atr\n"
                "Can't create output folder 'out/games/disk.atr'\n"
                "Batch: 1 programs listed (1 intact, 0 damaged); refused 0, other 0, empty 0, skipped 0, "
                "unreadable 0, unwritten 2\n");
  EXPECT_EQ(dir.Read("out/index.tsv"),
            std::string(kHeader) + "games/a.bas\t\t\t" + Size(Hello("A")) +
                "\t\tunwritten\tCan't write output file 'out/games/a.bas.lst'\tgames/a.bas.lst\n"
                "games/b.bas\t\tAtari Basic\t" +
                Size(Hello("B")) +
                "\t1\tintact\t\tgames/b.bas.lst\n"
                "games/disk.atr\tP.BAS\t\t" +
                Size(Hello("P")) +
                "\t\tunwritten\tCan't create output folder 'out/games/disk.atr'\tgames/disk.atr/P.BAS.lst\n");
  EXPECT_EQ(Paths(dir.Path() + "/out"),
            (std::vector<std::string>{"games/b.bas.lst", "games/disk.atr", "index.tsv"}));
  EXPECT_EQ(dir.Read("out/games/b.bas.lst"), "10 PRINT \"B\"\n");
}

// Nothing is listed without an output folder or an index.
TEST(BatchBadInput, AnOutputFolderThatCannotBeMade) {
  ScratchDir dir;
  dir.Write("a.bas", Hello());
  dir.Write("file", std::string("a file"));
  ToolResult r = RunTool({"-batch", "file", "a.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(kShortBanner) + "Can't create output folder 'file'\n");
  r = RunTool({"-batch", "file/out", "a.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string(kShortBanner) + "Can't create output folder 'file/out'\n");

  // Made with the folders it lies in.
  r = RunTool({"-batch", "-short", "made/in/three", "a.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.Read("made/in/three/a.bas.lst"), "10 PRINT \"HI\"\n");

  ASSERT_EQ(mkdir("out", 0700), 0);
  ASSERT_EQ(mkdir("out/index.tsv%part", 0700), 0);
  r = RunTool({"-batch", "out", "a.bas"});
  EXPECT_EQ(r.status, 1);
  // What stands at the temporary name is said, and left alone.
  EXPECT_EQ(r.err, std::string(kShortBanner) +
                       "Can't write output file 'out/index.tsv': 'out/index.tsv%part' is in the way\n");
  EXPECT_FALSE(dir.Exists("out/a.bas.lst"));
}

// The output folder among the inputs is passed over: what the batch
// writes never becomes what it reads.
TEST(BatchBadInput, TheOutputFolderIsNoInput) {
  ScratchDir dir;
  dir.Write("a.bas", Hello());
  ASSERT_EQ(mkdir("out", 0700), 0);
  dir.Write("out/old.bas", Hello("OLD"));
  ToolResult r = RunTool({"-batch", "-short", "out", ".", "out"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.Read("out/index.tsv"), std::string(kHeader) + "./a.bas\t\tAtari Basic\t" + Size(Hello()) +
                                           "\t1\tintact\t\ta.bas.lst\n"
                                           "./out\t\t\t\t\tskipped\tthe output folder\t\n"
                                           "out\t\t\t\t\tskipped\tthe output folder\t\n");
  EXPECT_EQ(Paths(dir.Path() + "/out"), (std::vector<std::string>{"a.bas.lst", "index.tsv", "old.bas"}));
}

// Names in an image that are no plain file names are written under their
// safe spelling (app/batch_names.h), inside the image's folder.
TEST(BatchBadInput, NamesInAnImageStayInsideTheOutputFolder) {
  ScratchDir dir;
  Dos2Disk d;
  const std::vector<std::pair<Bytes, std::string>> names = {
      {Named("...", ""), "..%2E"},        {Named(".", ""), "%2E"},
      {Named("CON", "BAS"), "%43ON.BAS"}, {Named("A:B", ""), "A%3AB"},
      {Named("A\\B", ""), "A%5CB"},       {Named("*", "*"), "%2A.%2A"},
      {Named("%41", ""), "%2541"},        {Named("", "BAS"), ".BAS"},
      {Named("\x01OOT", ""), "%3FOOT"},  // an unprintable byte shows as "?"
      {Named("nul", "x"), "%6Eul.x"},
  };
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string placeholder = "F" + std::to_string(i);
    d.AddFile(placeholder, Hello(placeholder));
    Rename(d, placeholder, names[i].first);
  }
  // A folder ".." with a program in it (no file has that name).
  const uint32_t up = d.AddDirectory("UP");
  d.AddFile("IN.BAS", Hello("IN"), 0x42, up);
  Rename(d, "UP", Named("..", ""));
  dir.Write("d.atr", d.disk.Atr());

  ToolResult r = RunTool({"-batch", "-short", "out", "d.atr"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> expected;
  for (const auto& name : names) expected.push_back("d.atr/" + name.second + ".lst");
  expected.push_back("d.atr/.%2E/IN.BAS.lst");
  std::sort(expected.begin(), expected.end());
  expected.push_back("index.tsv");
  std::vector<std::string> made = Paths(dir.Path() + "/out");
  EXPECT_EQ(made, expected);
  // Only the output folder and the image are in the scratch folder.
  EXPECT_EQ(Paths(dir.Path()).size(), made.size() + 1);
  EXPECT_EQ(SingleRunDifferences(dir, "out", {"-short"}), "");
}

// "../x" and an absolute-looking path stay inside, as ".%2E/x".
TEST(BatchBadInput, InputsAboveTheWorkingFolderStayInside) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("work", 0700), 0);
  ASSERT_EQ(mkdir("x", 0700), 0);
  dir.Write("x/p.bas", Hello());
  ASSERT_EQ(chdir("work"), 0);
  ToolResult r = RunTool({"-batch", "-short", "out", "../x/p.bas", "../x", "./../x/p.bas"});
  ASSERT_EQ(chdir(".."), 0);
  EXPECT_EQ(r.status, 0);
  // One program three times: three listings, none on another's path.
  EXPECT_EQ(dir.Read("work/out/index.tsv"), std::string(kHeader) + "../x/p.bas\t\tAtari Basic\t" +
                                                Size(Hello()) +
                                                "\t1\tintact\t\t.%2E/x/p.bas.lst\n"
                                                "../x/p.bas\t\tAtari Basic\t" +
                                                Size(Hello()) +
                                                "\t1\tintact\t\t.%2E/x/p.bas~2.lst\n"
                                                "./../x/p.bas\t\tAtari Basic\t" +
                                                Size(Hello()) + "\t1\tintact\t\t.%2E/x/p.bas~3.lst\n");
  EXPECT_EQ(Paths(dir.Path()),
            (std::vector<std::string>{"work/out/.%2E/x/p.bas.lst", "work/out/.%2E/x/p.bas~2.lst",
                                      "work/out/.%2E/x/p.bas~3.lst", "work/out/index.tsv", "x/p.bas"}));
}

// Names that differ only in case take one path on Windows and macOS: the
// second gets ~2, and a listing never lands where a folder is.
TEST(BatchBadInput, CollisionsAfterSpellingAndCase) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("g", 0700), 0);
  dir.Write("g/A.BAS", Hello("UPPER"));
  dir.Write("g/a.bas", Hello("LOWER"));
  dir.Write("g/x", Hello("X"));
  Dos2Disk d;
  d.AddFile("P.BAS", Hello("P"));
  // An image named "x.lst": its folder would be the listing of g/x.
  dir.Write("g/x.lst", d.disk.Atr());
  ToolResult r = RunTool({"-batch", "-short", "out", "g"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Paths(dir.Path() + "/out"), (std::vector<std::string>{"g/A.BAS.lst", "g/a.bas~2.lst", "g/x.lst",
                                                                  "g/x.lst~2/P.BAS.lst", "index.tsv"}));
  EXPECT_EQ(dir.Read("out/g/A.BAS.lst"), "10 PRINT \"UPPER\"\n");
  EXPECT_EQ(dir.Read("out/g/a.bas~2.lst"), "10 PRINT \"LOWER\"\n");
  EXPECT_EQ(dir.Read("out/g/x.lst"), "10 PRINT \"X\"\n");
}

// A file and a folder the user may not read: a row and a report each.
TEST(BatchBadInput, InputsWithoutPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads";
  ScratchDir dir;
  ASSERT_EQ(mkdir("g", 0700), 0);
  ASSERT_EQ(mkdir("g/locked", 0700), 0);
  dir.Write("g/locked.bas", Hello());
  dir.Write("g/open.bas", Hello());
  ASSERT_EQ(chmod((dir.Path() + "/g/locked.bas").c_str(), 0200), 0);
  ASSERT_EQ(chmod((dir.Path() + "/g/locked").c_str(), 0300), 0);
  ToolResult r = RunTool({"-batch", "-short", "out", "g"});
  ASSERT_EQ(chmod((dir.Path() + "/g/locked").c_str(), 0700), 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            std::string(kLongBanner) +
                "Can't read folder 'g/locked'\n"
                "1 g/locked.bas\n"
                "Can't open input file 'g/locked.bas'\n"
                "2 g/open.bas\n"
                "Batch: 1 programs listed (1 intact, 0 damaged); refused 0, other 0, empty 0, skipped 0, "
                "unreadable 2, unwritten 0\n");
  EXPECT_EQ(dir.Read("out/index.tsv"),
            std::string(kHeader) +
                "g/locked\t\t\t\t\tunreadable\tCan't read folder 'g/locked'\t\n"
                "g/locked.bas\t\t\t\t\tunreadable\tCan't open input file 'g/locked.bas'\t\n"
                "g/open.bas\t\tAtari Basic\t" +
                Size(Hello()) + "\t1\tintact\t\tg/open.bas.lst\n");
}

// Entries of one name in one folder of an image: each is listed, by the
// spelling the directory view gives it, as its single run lists it.
TEST(BatchBadInput, EntriesOfOneNameInAnImage) {
  ScratchDir dir;
  Dos2Disk d;
  d.AddFile("BOO.TB", Hello("FIRST"), 0x43);  // opened for output and never closed
  d.AddFile("BOO.TB", Hello("SECOND"));
  dir.Write("d.atr", d.disk.Atr());
  ToolResult r = RunTool({"-batch", "-short", "out", "d.atr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Paths(dir.Path() + "/out"),
            (std::vector<std::string>{"d.atr/BOO.TB~1.lst", "d.atr/BOO.TB~2.lst", "index.tsv"}));
  EXPECT_EQ(dir.Read("out/d.atr/BOO.TB~1.lst"), "10 PRINT \"FIRST\"\n");
  EXPECT_EQ(dir.Read("out/d.atr/BOO.TB~2.lst"), "10 PRINT \"SECOND\"\n");
  EXPECT_EQ(SingleRunDifferences(dir, "out", {"-short"}), "");
}
