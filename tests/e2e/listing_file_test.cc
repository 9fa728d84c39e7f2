// Where the listing goes when its file cannot be created, names the source
// itself, or cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/run.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

Bytes OneLine() {
  Program p;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  return p.Build();
}

// Runs the tool with standard output on `outFd`, or closed when it is -1;
// returns the status and fills `err` with standard error.
int RunWithStandardOutput(int outFd, const std::vector<std::string>& args, std::string& err) {
  ToolResult r = RunToolWithStdout(outFd, args);
  err = r.err;
  return r.status;
}

}  // namespace

// The notice stands right after the banner, before any of the listing that
// falls back to standard output, and the run still succeeds.
TEST(ListingFileRun, CannotBeCreatedNoticeComesFirst) {
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  ToolResult r = RunToolMerged({"-short", "prog.bas", "nodir/out.lst"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kLongBanner) +
                       "Can't create output file 'nodir/out.lst', writing to standard output\n"
                       "10 PRINT 1\n"
                       "Done!\n");
}

// A listing path that reaches the source by any spelling or link is refused
// before anything is opened for writing.
TEST(ListingFileRun, IsTheSourceFile) {
  ScratchDir dir;
  const Bytes program = OneLine();
  const std::string original(program.begin(), program.end());
  dir.Write("prog.bas", program);
  ASSERT_EQ(mkdir("sub", 0700), 0);
  ASSERT_EQ(symlink("prog.bas", "link.bas"), 0);
  ASSERT_EQ(symlink("../prog.bas", "sub/up.bas"), 0);
  ASSERT_EQ(link("prog.bas", "hard.bas"), 0);
  struct Case {
    const char* source;
    const char* listing;
  };
  const Case cases[] = {
      {"prog.bas", "prog.bas"}, {"prog.bas", "./prog.bas"}, {"prog.bas", "sub/../prog.bas"},
      {"prog.bas", "link.bas"}, {"prog.bas", "sub/up.bas"}, {"prog.bas", "hard.bas"},
      {"link.bas", "prog.bas"}, {"hard.bas", "link.bas"},
  };
  // The source held in memory, and read through its handle.
  for (bool throughHandle : {false, true}) {
    std::unique_ptr<InputThroughHandle> handle(throughHandle ? new InputThroughHandle : nullptr);
    for (const Case& c : cases) {
      for (const char* mode : {"-verbose", "-short", "-atari"}) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.listing + " " + mode +
                     (throughHandle ? " (handle)" : ""));
        ToolResult r = RunTool({mode, c.source, c.listing});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(std::string(mode) == "-short" ? kLongBanner : kShortBanner) +
                             "Output file '" + c.listing + "' is the input file\n");
        EXPECT_EQ(dir.Read("prog.bas"), original);
      }
    }
  }
  // A copy of the source is another file, but a program all the same:
  // kept, not listed into.
  dir.Write("copy.bas", program);
  ToolResult copy = RunTool({"-short", "prog.bas", "copy.bas"});
  EXPECT_EQ(copy.status, 1);
  EXPECT_EQ(dir.Read("copy.bas"), original);
}

// Writes that fail are not a success: no Done!, the listing named, status 1.
TEST(ListingFileRun, WritesThatFail) {
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  Program damaged;
  damaged.lines = {Line(10, {S(0x6F)})};
  dir.Write("bad.bas", damaged.Build());
  // An argument beginning with "/" is an option, so the device is reached
  // through a relative link.
  ASSERT_EQ(symlink("/dev/full", "full.lst"), 0);

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"prog.bas", "full.lst"}, std::string(kShortBanner) + "Can't write output file 'full.lst'\n"},
      {{"-short", "prog.bas", "full.lst"}, std::string(kLongBanner) + "Can't write output file 'full.lst'\n"},
      {{"-atari", "prog.bas", "full.lst"},
       std::string(kShortBanner) + "Can't write output file 'full.lst'\n"},
      {{"-short", "bad.bas", "full.lst"},
       std::string(kLongBanner) + "Unknown command 6F!!!\nFile may contain some errors!\n"
                                  "Can't write output file 'full.lst'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }

  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (int outFd : {full, -1}) {
    SCOPED_TRACE(outFd < 0 ? "standard output closed" : "standard output full");
    std::string err;
    EXPECT_EQ(RunWithStandardOutput(outFd, {"-short", "prog.bas"}, err), 1);
    EXPECT_EQ(err, std::string(kLongBanner) + "Can't write output file 'standard output'\n");
    EXPECT_EQ(RunWithStandardOutput(outFd, {"-atari", "prog.bas"}, err), 1);
    EXPECT_EQ(err, std::string(kShortBanner) + "Can't write output file 'standard output'\n");
  }
  close(full);

  // The next run on a good standard output is not marked by the failures.
  ToolResult after = RunTool({"-short", "prog.bas"});
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.out, "10 PRINT 1\n");
  EXPECT_EQ(after.err, std::string(kLongBanner) + "Done!\n");
}
