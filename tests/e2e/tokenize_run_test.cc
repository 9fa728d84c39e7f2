// -tokenize as a whole run: its command line, its exit status, where the
// file goes and what is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kBanner = kShortBanner;

// 10 PRINT 1, saved as prog.bas.
Bytes PrintOne() {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  p.immediate = {Line(32768, {S(kSave, Str("D:PROG.BAS"))})};
  return p.Build();
}

std::vector<std::string> Entries(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(TokenizeRun, WritesTheFileAndSaysDone) {
  ScratchDir dir;
  dir.Write("prog.txt", std::string("10 PRINT 1\n"));
  dir.Write("prog.bas", std::string("an older file"));
  ToolResult r = RunTool({"-tokenize", "prog.txt", "prog.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, kBanner + "Done!\n");
  std::string file = dir.Read("prog.bas");
  EXPECT_EQ(Bytes(file.begin(), file.end()), PrintOne());
  // The temporary file is gone.
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"prog.bas", "prog.txt"}));
}

// A reported line gives status 1; the file still holds what ENTER keeps.
TEST(TokenizeRun, ReportedLinesStillWriteTheFile) {
  ScratchDir dir;
  dir.Write("prog.txt", std::string("10 PRINT 1\n20 PRNT 2\nREADY\n"));
  ToolResult r = RunTool({"-tokenize", "prog.txt", "prog.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, kBanner +
                       "prog.txt:2:9: error: expected \"=\"; line 20 kept as a syntax error\n"
                       "prog.txt:3:1: error: no line number, skipped\n"
                       "Lines reported: 2\n"
                       "Done!\n");
  EXPECT_TRUE(dir.Exists("prog.bas"));
}

TEST(TokenizeRun, RunsThatWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-tokenize", "empty.txt", "prog.bas"}, "", kBanner + "No program line to tokenize\n"},
      {{"-tokenize", "missing.txt", "prog.bas"}, "", kBanner + "Can't open input file 'missing.txt'\n"},
      {{"-tokenize", "prog.txt", "prog.txt"}, "", kBanner + "Output file 'prog.txt' is the input file\n"},
      {{"-tokenize", "prog.txt", "./prog.txt"}, "", kBanner + "Output file './prog.txt' is the input file\n"},
      {{"-tokenize", "prog.txt", "disk.atr:PROG.BAS"},
       "",
       kBanner + "Can't write disk image 'disk.atr': no ATR signature (0x96 0x02) at its start\n"},
      {{"-tokenize", "prog.txt", "new.atr:PROG.BAS"},
       "",
       kBanner + "No disk image 'new.atr' to write the program into\nhint: make one with: listomat -new KIND "
                 "new.atr\n"},
      {{"-tokenize", "prog.txt", "none/prog.bas"},
       "",
       kBanner + "Can't create output file 'none/prog.bas': No such file or directory\n"},
      {{"-tokenize", "-atari", "-utf8", "prog.txt", "prog.bas"},
       "Options -atari and -utf8 exclude each other\n",
       ""},
      {{"-tokenize", "-verbose", "prog.txt", "prog.bas"}, "Invalid switch: -verbose\n", ""},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("prog.txt", std::string("10 PRINT 1\n"));
    dir.Write("empty.txt", std::string("\n"));
    dir.Write("disk.atr", std::string("not an image, but a file"));
    ToolResult r = RunTool(c.args);
    SCOPED_TRACE(c.args[c.args.size() - 1]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(dir.Exists("prog.bas"));
    EXPECT_EQ(dir.Read("prog.txt"), "10 PRINT 1\n");
    EXPECT_EQ(dir.Read("disk.atr"), "not an image, but a file");
    EXPECT_FALSE(dir.Exists("new.atr"));
  }
}

// Without two paths the usage is shown.
TEST(TokenizeRun, UsageWithoutBothFiles) {
  ScratchDir dir;
  dir.Write("prog.txt", std::string("10 PRINT 1\n"));
  ToolResult r = RunTool({"-tokenize", "prog.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind(kUsageBanner, 0), 0u);
  EXPECT_FALSE(dir.Exists("prog.bas"));
}

TEST(TokenizeRun, AutoTakesTheFirstDialectInWhichEveryLineTokenizes) {
  struct Case {
    const char* text;
    const char* dialect;
  };
  const Case cases[] = {
      {"10 PRINT 1\n20 GOTO 10\n", "Atari Basic"},
      {"10 PROC A\n20 ENDPROC\n", "Turbo Basic"},
      {"10 Fast\n20 Print \"X\"\n", "Basic XL"},
      {"10 Names$(1;)=\"X\"\n", "Basic XE"},
      // No dialect takes every line: the one with fewest syntax errors.
      {"10 PROC A\n20 PRNT 1\n", "Turbo Basic"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.Write("prog.txt", std::string(c.text));
    ToolResult r = RunTool({"-tokenize", "-auto", "prog.txt", "prog.bas"});
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithoutBanner(r.err).rfind(std::string("Dialect: ") + c.dialect + " (detected)\n", 0), 0u)
        << r.err;
  }
}

// A program listed and tokenized again is the same file.
TEST(TokenizeRun, AListedProgramTokenizesBackToItsBytes) {
  ScratchDir dir;
  Program p;
  p.vntAddress = 0x0100;
  p.names = {"A$", "I"};
  p.values = {StringVar(0x80, 0, 0, 0, 0), Scalar(1, "0")};
  p.lines = {Line(10, {S(kDim, Var(0) + Op(kDimStrParen) + Num("20") + Op(kCloseParen))}),
             Line(20, {S(kFor, Var(1) + Op(kAssignNum) + Num("1") + Op(kTo) + Num("3")),
                       S(kPrint, Var(0) + Op(kStrParen) + Var(1) + Op(kCloseParen) + Op(kSemicolon)),
                       S(kNext, Var(1))}),
             Line(30, {Text(kRem, "DONE")})};
  p.immediate = {Line(32768, {S(kSave, Str("D:PROG.BAS"))})};
  dir.Write("orig.bas", p.Build());
  for (const char* form : {"-utf8", "-atari", "-ansi"}) {
    SCOPED_TRACE(form);
    ASSERT_EQ(RunTool({"-short", form, "orig.bas", "prog.txt"}).status, 0);
    ToolResult r = RunTool({"-tokenize", form, "prog.txt", "prog.bas"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string made = dir.Read("prog.bas");
    EXPECT_EQ(Bytes(made.begin(), made.end()), p.Build());
  }
}
