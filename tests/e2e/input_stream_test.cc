// Which stream reads the input: a regular file is held in memory, anything
// else is read through its handle, and the listing does not show which.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// BASIC XE with extended memory: constants, strings and text in the main
// code, a bank of lines, an empty bank and one more bank, so that a cut
// ends inside a line, inside a constant or string, or inside a bank whose
// length passes the end of the file.
Program Extended() {
  Program p;
  p.names = {"A", "B$"};
  p.values = {Scalar(0, "2.5"), StringVar(0x81, 1, 0, 3, 8)};
  p.extended = true;
  p.lines = {Line(10, {S(kPrint, Num("3.14159265") + Op(kSemicolon) + Str("PI"))}),
             Line(20, {Text(kRem, "CUT ME")}),
             Line(30, {S(kImpliedLet, Var(0) + Op(kAssignNum) + HexNum("53279"))})};
  p.immediate = {Line(32768, {S(kSave, Str("D:X"))})};
  p.banks = {{Line(100, {Text(kData, "1,2,3")}), Line(110, {S(kGoto, Num("100"))})},
             {},
             {Line(200, {S(kPrint, Var(1))})}};
  return p;
}

}  // namespace

TEST(InputStreams, ProgramsCutAtEveryLengthListAlikeThroughBoth) {
  ScratchDir dir;
  const Bytes whole = Extended().Build();
  const std::vector<std::vector<std::string>> modes = {{"-bxe", "p.bas", "out.lst"},
                                                       {"-bxe", "-verbose", "p.bas", "out.lst"},
                                                       {"-bxe", "-short", "p.bas"},
                                                       {"-bxe", "-atari", "p.bas", "out.lst"}};
  for (size_t length = 0; length <= whole.size(); ++length) {
    dir.Write("p.bas", Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
    for (const std::vector<std::string>& args : modes) {
      SCOPED_TRACE(std::to_string(length) + " bytes, " + args[1]);
      ASSERT_EQ(DifferenceThroughBothStreams(args, dir), "");
    }
  }
}

// A FIFO is read through its handle, opened once: the header's 14 bytes
// come through, and since a pipe has no length the header check fails.
TEST(InputStreams, FifoIsReadThroughItsHandle) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("pipe.bas", 0600), 0);
  Program p;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  const Bytes program = p.Build();
  std::thread writer([&program] {
    int fd = open("pipe.bas", O_WRONLY);
    if (fd < 0) return;
    // Small enough for the pipe's buffer: the write does not wait for the
    // reader, which stops after the header.
    if (write(fd, program.data(), program.size()) < 0) perror("pipe.bas");
    close(fd);
  });
  ToolResult r = RunTool({"-short", "pipe.bas"});
  // Should the tool not have opened the FIFO, the writer still waits.
  int unblock = open("pipe.bas", O_RDONLY | O_NONBLOCK);
  writer.join();
  if (unblock >= 0) close(unblock);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // A FIFO has no length to give.
  EXPECT_EQ(r.err,
            std::string(kLongBanner) + "File Length Incorrect!\nhint: -salvage lists what the file holds\n");
}

// A character device that reads empty lists as an empty regular file does:
// every header word is 0, so every pointer relocates to 000E and the file
// is 14 bytes short of STARP'.
TEST(InputStreams, EmptyDeviceListsAsAnEmptyFile) {
  ScratchDir dir;
  std::vector<Observed> seen;
  for (bool device : {true, false}) {
    unlink("in.bas");
    if (device) {
      ASSERT_EQ(symlink("/dev/null", "in.bas"), 0);
    } else {
      dir.Write("in.bas", Bytes{});
    }
    seen.push_back(RunToolIntoListing({"in.bas"}, dir));
  }
  EXPECT_EQ(seen[0].result.status, 1);
  EXPECT_NE(seen[0].result.out.find("Start of Code            (STMTAB): 000E\n"), std::string::npos);
  EXPECT_NE(seen[0].result.out.find("File len difference              : FFFFFFF2\n"), std::string::npos);
  EXPECT_EQ(seen[0].result.err,
            std::string(kShortBanner) + "File Length Incorrect!\nhint: the file is empty\n");
  EXPECT_EQ(seen[0].result.out, seen[1].result.out);
  EXPECT_EQ(seen[0].result.err, seen[1].result.err);
  EXPECT_EQ(seen[0].result.status, seen[1].result.status);
}
