// Many runs in one process: every run starts from the defaults and an empty
// name list, so a run's output does not depend on what ran before it.
#include <gtest/gtest.h>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// Atari BASIC, two variables, a damaged last line: sets ErrorsFound.
Program First() {
  Program p;
  p.names = {"COUNT", "A$"};
  p.values = {Scalar(0, "7"), StringVar(0x81, 1, 0, 0, 10)};
  p.lines = {Line(10, {S(kPrint, Var(0) + Op(kSemicolon) + Var(1))}),
             Raw({0x14, 0x00, 0x09, 0x08, 0x20, 0x16})};
  return p;
}

// Another program with one variable of a different kind, run in Turbo
// Basic with a hexadecimal constant.
Program Second() {
  Program p;
  p.names = {"GRID("};
  p.values = {ArrayVar(0x41, 0, 0, 3, 1)};
  p.lines = {Line(
      100, {S(kPoke, HexNum("53279") + Op(kComma) + Var(0) + Op(kArrayParen) + Num("2") + Op(kCloseParen))})};
  return p;
}

}  // namespace

TEST(RepeatedRuns, AlternatingProgramsGiveTheSameResultsEveryTime) {
  ScratchDir dir;
  dir.Write("first.bas", First().Build());
  dir.Write("second.bas", Second().Build());
  const std::vector<std::string> firstArgs = {"-verbose", "first.bas", "first.lst"};
  const std::vector<std::string> secondArgs = {"-tbs", "-short", "second.bas"};

  ToolResult first = RunTool(firstArgs);
  std::string firstListing = dir.Read("first.lst");
  ToolResult second = RunTool(secondArgs);

  // What each program must show, so that equal results are also right ones.
  EXPECT_EQ(first.status, 0);
  EXPECT_NE(first.err.find("File may contain some errors!\n"), std::string::npos);
  EXPECT_NE(firstListing.find("COUNT;A$"), std::string::npos) << firstListing;
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "100 POKE $D01F,GRID(2)\n");
  EXPECT_EQ(second.err.find("File may contain some errors!"), std::string::npos);

  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ToolResult again = RunTool(firstArgs);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.err, first.err);
    EXPECT_EQ(dir.Read("first.lst"), firstListing);
    ToolResult other = RunTool(secondArgs);
    EXPECT_EQ(other.status, second.status);
    EXPECT_EQ(other.out, second.out);
    EXPECT_EQ(other.err, second.err);
  }
}

// A run that stops early (a refused header, a bad switch) leaves nothing
// behind for the next one.
TEST(RepeatedRuns, AStoppedRunDoesNotChangeTheNextOne) {
  ScratchDir dir;
  dir.Write("second.bas", Second().Build());
  Bytes bad = Second().Build();
  bad.resize(bad.size() - 1);  // one byte shorter than the header says
  dir.Write("bad.bas", bad);
  ToolResult before = RunTool({"-tbs", "-short", "second.bas"});
  EXPECT_EQ(RunTool({"-bxe", "-atari", "-noinverse", "bad.bas"}).status, 1);
  EXPECT_EQ(RunTool({"-verbose", "-x"}).status, 1);
  ToolResult after = RunTool({"-tbs", "-short", "second.bas"});
  EXPECT_EQ(after.status, before.status);
  EXPECT_EQ(after.out, before.out);
  EXPECT_EQ(after.err, before.err);
}
