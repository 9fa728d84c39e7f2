// Paths the system refuses, as the program to read and as the listing to
// write: a refused source stops the run before any listing is created; a
// refused listing falls back to standard output and the run completes.
#include <errno.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// 10 PRINT "HI"
Bytes Hello() {
  Program p;
  p.lines = {Line(10, {S(kPrint, Str("HI"))})};
  return p.Build();
}

struct BadPath {
  const char* what;
  std::string path;
  std::string hint;  // after "Can't open input file"
};

// Every path here fails for the tool whoever runs it, root included.
std::vector<BadPath> BadPaths() {
  std::string deep;
  while (deep.size() <= PATH_MAX) deep += "./";
  return {
      {"a directory", "folder", "it is a folder: -batch lists every program in a folder"},
      {"a missing folder", "missing/prog.bas", std::string("the system says: ") + strerror(ENOENT)},
      {"a name longer than a folder entry allows", std::string(NAME_MAX + 1, 'n'),
       std::string("the system says: ") + strerror(ENAMETOOLONG)},
      {"a path longer than the system allows", deep + "prog.bas",
       std::string("the system says: ") + strerror(ENAMETOOLONG)},
      {"an empty argument", "", std::string("the system says: ") + strerror(ENOENT)},
  };
}

void MakeFolder(const ScratchDir& dir) { ASSERT_EQ(mkdir((dir.Path() + "/folder").c_str(), 0700), 0); }

}  // namespace

TEST(BadPaths, SourceThatCannotBeOpenedStopsBeforeTheListing) {
  ScratchDir dir;
  MakeFolder(dir);
  dir.Write("prog.bas", Hello());  // reachable under its own name only
  for (const BadPath& bad : BadPaths()) {
    SCOPED_TRACE(bad.what);
    ToolResult r = RunTool({"-short", bad.path, "out.lst"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Can't open input file '" + bad.path +
                         "'\nhint: " + bad.hint + "\n");
    EXPECT_FALSE(dir.Exists("out.lst"));
  }
}

TEST(BadPaths, ListingThatCannotBeCreatedGoesToStandardOutput) {
  ScratchDir dir;
  MakeFolder(dir);
  dir.Write("prog.bas", Hello());
  for (const BadPath& bad : BadPaths()) {
    SCOPED_TRACE(bad.what);
    ToolResult r = RunTool({"-short", "prog.bas", bad.path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "10 PRINT \"HI\"\n");
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Can't create output file '" + bad.path +
                         "', writing to standard output\n" + "Done!\n");

    // Atari output falls back the same way, its line ends kept.
    ToolResult atari = RunTool({"-atari", "prog.bas", bad.path});
    EXPECT_EQ(atari.status, 0);
    EXPECT_EQ(atari.out, "10 PRINT \"HI\"\x9B");
    EXPECT_EQ(atari.err, std::string(kShortBanner) + "Can't create output file '" + bad.path +
                             "', writing to standard output\n" + "Done!\n");
  }
  const Bytes hello = Hello();
  EXPECT_EQ(dir.Read("prog.bas"), std::string(hello.begin(), hello.end()));
}

// Permissions do not stop the superuser, so there this case proves nothing.
TEST(BadPaths, FilesWithoutPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads or writes";
  ScratchDir dir;
  dir.Write("prog.bas", Hello());
  dir.Write("locked.bas", Hello());
  dir.Write("locked.lst", "kept");
  ASSERT_EQ(chmod((dir.Path() + "/locked.bas").c_str(), 0200), 0);
  ASSERT_EQ(chmod((dir.Path() + "/locked.lst").c_str(), 0400), 0);

  ToolResult source = RunTool({"-short", "locked.bas", "out.lst"});
  EXPECT_EQ(source.status, 1);
  EXPECT_EQ(source.out, "");
  EXPECT_EQ(source.err, std::string(kLongBanner) + "Can't open input file 'locked.bas'\n");
  EXPECT_FALSE(dir.Exists("out.lst"));

  ToolResult listing = RunTool({"-short", "prog.bas", "locked.lst"});
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(listing.out, "10 PRINT \"HI\"\n");
  EXPECT_EQ(listing.err, std::string(kLongBanner) +
                             "Can't create output file 'locked.lst', writing to standard output\n" +
                             "Done!\n");
  EXPECT_EQ(dir.Read("locked.lst"), "kept");
}
