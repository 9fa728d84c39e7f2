// What a run tells its caller besides the exit status: whether damage was
// reported, and whether a failed header check stopped it, so that a page
// can offer -salvage without reading the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/samples.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

struct Case {
  const char* what;
  std::vector<std::string> args;
  int status;
  bool damaged;
  bool stoppedAtHeader;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  ToolResult r = RunTool(c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.outcome.damaged, c.damaged);
  EXPECT_EQ(r.outcome.stoppedAtHeader, c.stoppedAtHeader);
}

}  // namespace

TEST(RunOutcome, ProgramFiles) {
  ScratchDir dir;
  const Bytes whole = ThreeLinesProgram().Build();
  ASSERT_EQ(whole.size(), 0x2Fu);
  dir.Write("whole.bas", whole);
  // STARP says 0x2F; the file ends inside line 30.
  dir.Write("cut.bas", Cut(whole, 0x2C));
  // NV is 1, but the value table holds 8 bytes and 4 more.
  Program remainder = ThreeLinesProgram();
  remainder.values.push_back(Raw({0x00, 0x01, 0x40, 0x02}));
  dir.Write("remainder.bas", remainder.Build());
  dir.Write("empty.bas", Bytes{});
  const Case cases[] = {
      {"a whole program", {"-short", "whole.bas"}, 0, false, false},
      {"a whole program in full", {"whole.bas"}, 0, false, false},
      {"a cut program stops at the file length check", {"-short", "cut.bas"}, 1, false, true},
      {"the same in full", {"cut.bas"}, 1, false, true},
      {"salvaged, it lists with damage", {"-short", "-salvage", "cut.bas"}, 0, true, false},
      {"a value table with a remainder stops at its check", {"-short", "remainder.bas"}, 1, false, true},
      {"salvaged, it lists with damage", {"-salvage", "remainder.bas"}, 0, true, false},
      {"an empty file: the header is past its end", {"-short", "empty.bas"}, 1, false, true},
      // Before any program is read.
      {"a missing file", {"-short", "missing.bas"}, 1, false, false},
      {"an unknown option", {"-nosuch", "whole.bas"}, 1, false, false},
      {"no file named", {"-short"}, 1, false, false},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RunOutcome, ProgramsInADiskImage) {
  ScratchDir dir;
  const Bytes whole = ThreeLinesProgram().Build();
  Dos2Disk disk;
  disk.AddFile("WHOLE.BAS", whole);
  disk.AddFile("CUT.BAS", Cut(whole, 0x2C));
  dir.Write("d.atr", disk.disk.Atr());
  const Case cases[] = {
      {"the directory view", {"d.atr"}, 0, false, false},
      {"a whole program", {"-short", "d.atr:WHOLE.BAS"}, 0, false, false},
      {"a cut program", {"-short", "d.atr:CUT.BAS"}, 1, false, true},
      {"a cut program salvaged", {"-short", "-salvage", "d.atr:CUT.BAS"}, 0, true, false},
      {"no such file in the image", {"-short", "d.atr:NONE.BAS"}, 1, false, false},
  };
  for (const Case& c : cases) Check(c);
}
