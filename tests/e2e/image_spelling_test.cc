// Entries of one folder that share a name, and nameless ones: the directory
// view shows each with the spelling that IMAGE:PATH takes for it, and the
// shared name alone is refused with those spellings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// 10 PRINT "<text>", padded with bytes after the program up to `size`.
Bytes Printing(const std::string& text, size_t size) {
  return SavedProgram(size, {Line(10, {S(kPrint, Str(text))})});
}

// A Turbo Basic work disk: BOO.TB opened for output and left so, then
// saved again whole; a program saved without a name; two folders WORK.
Bytes WorkDisk() {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("BOO.TB", Printing("OLD", 150), 0x43);
  d.AddFile("README", Ascii("Work disk\x9B"));
  d.AddFile("BOO.TB", Printing("NEW", 300));
  d.AddFile("", Printing("NAMELESS", 100));
  const uint32_t work = d.AddDirectory("WORK");
  d.AddFile("X.BAS", Printing("X", 50), 0x42, work);
  const uint32_t again = d.AddDirectory("WORK");
  d.AddFile("Y.BAS", Printing("Y", 60), 0x42, again);
  return d.disk.Atr();
}

const std::string kView =
    "BOO.TB~1      150  2  Atari Basic  opened for output and never closed\n"
    "README         10  1\n"
    "BOO.TB~2      300  3  Atari Basic\n"
    "~1            100  1  Atari Basic\n"
    "WORK~1/X.BAS   50  1  Atari Basic\n"
    "WORK~2/Y.BAS   60  1  Atari Basic\n";
// The builder's VTOC marks no sector free.
const std::string kLastLine = "MyDOS: 0 free sectors\n";

}  // namespace

TEST(ImageSpelling, TheViewShowsASpellingForEachEntryThatReachesIt) {
  ScratchDir dir;
  dir.Write("work.atr", WorkDisk());
  ToolResult view = RunTool({"work.atr"});
  EXPECT_EQ(view.status, 0);
  EXPECT_EQ(view.out, kView + kLastLine);
  EXPECT_EQ(view.err, kShortBanner);

  // The first word of each line, after "work.atr:", lists that file's program.
  const std::vector<std::string> printed = {"OLD", "", "NEW", "NAMELESS", "X", "Y"};
  std::istringstream lines(kView);
  std::string line;
  for (const std::string& text : printed) {
    ASSERT_TRUE(std::getline(lines, line));
    if (text.empty()) continue;
    const std::string path = line.substr(0, line.find(' '));
    SCOPED_TRACE(path);
    ToolResult r = RunTool({"-short", "work.atr:" + path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "10 PRINT \"" + text + "\"\n");
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Done!\n");
  }
  // Typed loosely: another case, ">" between levels, the extension left
  // out, a folder's shared name where only one of them holds the file.
  for (const char* loose : {"boo.tb~2", "work>x", "WORK/Y.BAS", "Work~2>Y"}) {
    SCOPED_TRACE(loose);
    ToolResult r = RunTool({"-short", std::string("work.atr:") + loose});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Done!\n");
  }
}

TEST(ImageSpelling, TheSharedNameAloneIsRefusedWithTheSpellings) {
  ScratchDir dir;
  dir.Write("work.atr", WorkDisk());
  struct Case {
    const char* path;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"BOO.TB", "More than one file fits 'BOO.TB' in disk image 'work.atr': BOO.TB~1, BOO.TB~2\n"},
      {"boo", "More than one file fits 'boo' in disk image 'work.atr': BOO.TB~1, BOO.TB~2\n"},
      {"BOO.TB~3", "No file 'BOO.TB~3' in disk image 'work.atr'\n"},
      {"WORK~1/Y.BAS", "No file 'WORK~1/Y.BAS' in disk image 'work.atr'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ToolResult r = RunTool({"-short", std::string("work.atr:") + c.path});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kLongBanner + std::string(c.message));
  }
}
