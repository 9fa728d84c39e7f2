// The listing stages after the header, in each output mode: variables, main
// code, the immediate-mode line, the extended BASIC XE banks, and how the
// run completes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

std::string FullHead(const std::string& source) {
  return std::string(kLongBanner) + "Input file: " + source + "\n\n";
}

// A = 5; 10 PRINT A; 20 END; immediate line 32768 RUN. Saved at 0x0700:
// names 0x0E-0x0F, values 0x10-0x17, code 0x18-0x24, immediate 0x25-0x2A.
Bytes SmallProgram() {
  Program p;
  p.names = {"A"};
  p.values = {Scalar(0, "5")};
  p.lines = {Line(10, {S(kPrint, Var(0))}), Line(20, {S(kEnd)})};
  p.immediate = {Line(32768, {S(kRun)})};
  return p.Build();
}

// 10 PRINT 1, then a line whose statement ends on its own end byte, then a
// line that is never reached; immediate line 32768 RUN.
Bytes DamagedMainCode() {
  Program p;
  p.lines = {Line(10, {S(kPrint, Num("1"))}), Raw({0x14, 0x00, 0x06, 0x03, kEnd, kEol}), Line(30, {S(kEnd)})};
  p.immediate = {Line(32768, {S(kRun)})};
  return p.Build();
}

}  // namespace

TEST(StagesRun, FullOutputLayout) {
  ScratchDir dir;
  dir.Write("prog.bas", SmallProgram());
  const std::string listing = FullHead("prog.bas") +
                              "Constants & pointers:\n"
                              "Start of Name Table      (VNT)   : 000E\n"
                              "End of Name Table        (VNTE)  : 000F\n"
                              "Lenght of Name Table     (VNTL)  : 0002\n"
                              "Start of Variable Table  (VVT)   : 0010\n"
                              "End of Variable Table    (VVTE)  : 0017\n"
                              "Length of Variable Table (VVTL)  : 0008\n"
                              "Number of Variables      (NV)    : 0001\n"
                              "Start of Code            (STMTAB): 0018\n"
                              "Length of Code                   : 000D\n"
                              "Current command          (STMCUR): 0025\n"
                              "Length of current command        : 0006\n"
                              "First byte after program (STARP) : 002B\n"
                              "Length of file                   : 002B\n"
                              "File len difference              : 00000000\n"
                              "\n"
                              "Variable table:\n"
                              "0001 SCALAR   (00) 00: 5 A\n"
                              "\n"
                              "Main code starts here:\n"
                              "10 PRINT A\n"
                              "20 END \n"
                              "\n"
                              "Immediate code starts here:\n"
                              "32768 RUN \n"
                              "\n";
  ToolResult r = RunTool({"prog.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, listing);
  EXPECT_EQ(r.err, std::string(kShortBanner) + "Done!\n");

  ToolResult toFile = RunTool({"prog.bas", "out.lst"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(toFile.err, std::string(kShortBanner) + "Done!\n");
  EXPECT_EQ(dir.Read("out.lst"), listing);
}

// Without full output only the main code is listed: the immediate-mode line
// is passed over.
TEST(StagesRun, ProgramLinesOnly) {
  struct Case {
    std::vector<std::string> options;
    const char* banner;
    std::string out;
  };
  const Case cases[] = {
      {{"-short"}, kLongBanner, "10 PRINT A\n20 END \n"},
      {{"-atari"},
       kShortBanner,
       "10 PRINT A\x9B"
       "20 END \x9B"},
      {{"-short", "-verbose"},
       kLongBanner,
       "[O:00000018]10 [S:0018 E:001F][C:001C E:001F]PRINT A\n"
       "[O:0000001F]20 [S:001F E:0025][C:0023 E:0025]END \n"},
      {{"-atari", "-v"},
       kShortBanner,
       "[O:00000018]10 [S:0018 E:001F][C:001C E:001F]PRINT A\x9B"
       "[O:0000001F]20 [S:001F E:0025][C:0023 E:0025]END \x9B"},
  };
  ScratchDir dir;
  dir.Write("prog.bas", SmallProgram());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    SCOPED_TRACE(args[0] + " " + args.back());
    args.push_back("prog.bas");
    ToolResult toStdout = RunTool(args);
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, c.out);
    EXPECT_EQ(toStdout.err, std::string(c.banner) + "Done!\n");

    args.push_back("out.lst");
    ToolResult toFile = RunTool(args);
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, std::string(c.banner) + "Done!\n");
    EXPECT_EQ(dir.Read("out.lst"), c.out);
  }
}

TEST(StagesRun, VerboseFullOutputAnnotatesTheImmediateLineToo) {
  ScratchDir dir;
  dir.Write("prog.bas", SmallProgram());
  ToolResult r = RunTool({"-verbose", "prog.bas"});
  EXPECT_EQ(r.status, 0);
  const std::string tail =
      "Main code starts here:\n"
      "[O:00000018]10 [S:0018 E:001F][C:001C E:001F]PRINT A\n"
      "[O:0000001F]20 [S:001F E:0025][C:0023 E:0025]END \n"
      "\n"
      "Immediate code starts here:\n"
      "[O:00000025]32768 [S:0025 E:002B][C:0029 E:002B]RUN \n"
      "\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

// A damaged line stops its own range only; the run still ends with Done! and
// status 0, after the warning.
TEST(StagesRun, DamagedMainCodeDoesNotStopTheRun) {
  ScratchDir dir;
  dir.Write("prog.bas", DamagedMainCode());
  ToolResult full = RunTool({"prog.bas"});
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(full.out, FullHead("prog.bas") +
                          "Constants & pointers:\n"
                          "Start of Name Table      (VNT)   : 000E\n"
                          "End of Name Table        (VNTE)  : 000E\n"
                          "Lenght of Name Table     (VNTL)  : 0001\n"
                          "Start of Variable Table  (VVT)   : 000F\n"
                          "End of Variable Table    (VVTE)  : 000E\n"
                          "Length of Variable Table (VVTL)  : 0000\n"
                          "Number of Variables      (NV)    : 0000\n"
                          "Start of Code            (STMTAB): 000F\n"
                          "Length of Code                   : 0019\n"
                          "Current command          (STMCUR): 0028\n"
                          "Length of current command        : 0006\n"
                          "First byte after program (STARP) : 002E\n"
                          "Length of file                   : 002E\n"
                          "File len difference              : 00000000\n"
                          "\n"
                          "Variable table:\n"
                          "\n"
                          "Main code starts here:\n"
                          "10 PRINT 1\n"
                          "20 ***Command size problem!\n"
                          "\n"
                          "Immediate code starts here:\n"
                          "32768 RUN \n"
                          "\n");
  EXPECT_EQ(full.err, std::string(kShortBanner) + "File may contain some errors!\nDone!\n");

  // In an Atari listing file the message keeps its single line feed.
  ToolResult atari = RunTool({"-atari", "prog.bas", "out.lst"});
  EXPECT_EQ(atari.status, 0);
  EXPECT_EQ(atari.out, "");
  EXPECT_EQ(atari.err, std::string(kShortBanner) + "File may contain some errors!\nDone!\n");
  EXPECT_EQ(dir.Read("out.lst"),
            "10 PRINT 1\x9B"
            "20 ***Command size problem!\n");
}

// Extended BASIC XE in full output: the immediate line numbered 0x8000 shows
// as an empty line, then bank 0 is empty (its end word 0x4000 and one
// skipped byte), bank 1 holds a line, bank 2 is damaged right after its
// first line header and bank 3's end word is read where bank 2 stopped.
//
//   0x0F main code   0x1C immediate   0x22 bank 0: 00 40 00
//   0x25 bank 1: end 0x400A, line 0x27-0x30
//   0x31 bank 2: end 0x400B, range 0x33-0x3E: 14 00 10 | 06 40 | line 30
//   bank 3: end word at 0x36 (0x4006), line 30 at 0x38-0x3D
TEST(StagesRun, ExtendedBanksAreReadOnWhereTheLastStageStopped) {
  Program p;
  p.extended = true;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  p.immediate = {Line(0x8000, {S(kRun)})};
  p.banks = {{},
             {Line(100, {S(kPrint, Str("HI"))})},
             {Raw({0x14, 0x00, 0x10}) + Raw({0x06, 0x40}) + Line(30, {S(kEnd)})}};
  ScratchDir dir;
  dir.Write("prog.bxe", p.Build());

  ToolResult full = RunTool({"-bxe", "prog.bxe"});
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(full.out, FullHead("prog.bxe") +
                          "Constants & pointers:\n"
                          "Start of Name Table      (VNT)   : 000E\n"
                          "End of Name Table        (VNTE)  : 000E\n"
                          "Lenght of Name Table     (VNTL)  : 0001\n"
                          "Start of Variable Table  (VVT)   : 000F\n"
                          "End of Variable Table    (VVTE)  : 000E\n"
                          "Length of Variable Table (VVTL)  : 0000\n"
                          "Number of Variables      (NV)    : 0000\n"
                          "Start of Code            (STMTAB): 000F\n"
                          "Length of Code                   : 000D\n"
                          "Current command          (STMCUR): 001C\n"
                          "Length of current command        : 0006\n"
                          "First byte after program (STARP) : 0022\n"
                          "\n"
                          "Variable table:\n"
                          "\n"
                          "Main code starts here:\n"
                          "10 Print 1\n"
                          "\n"
                          "Immediate code starts here:\n"
                          "\n"
                          "\n"
                          "\n"
                          "Bank 0 code:\n"
                          "\n"
                          "\n"
                          "Bank 1 code:\n"
                          "100 Print \"HI\"\n"
                          "\n"
                          "\n"
                          "Bank 2 code:\n"
                          "20 ***Line size mismatch. (0043-003E)\n"
                          "\n"
                          "\n"
                          "Bank 3 code:\n"
                          "30 End \n"
                          "\n");
  EXPECT_EQ(full.err, std::string(kShortBanner) + "File may contain some errors!\nDone!\n");

  // Short output seeks past the immediate line to the same first bank.
  ToolResult brief = RunTool({"-bxe", "-short", "prog.bxe"});
  EXPECT_EQ(brief.status, 0);
  EXPECT_EQ(brief.out, "10 Print 1\n100 Print \"HI\"\n20 ***Line size mismatch. (0043-003E)\n30 End \n");
  EXPECT_EQ(brief.err, std::string(kLongBanner) + "File may contain some errors!\nDone!\n");
}

// A bank end word below the bank window ends the bank stage without a
// heading; the run still completes.
TEST(StagesRun, BankEndTooLow) {
  Program p;
  p.extended = true;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  ScratchDir dir;
  // An empty bank after the bad word must not be read.
  dir.Write("low.bxe", p.Build() + Raw({0xFF, 0x3F}) + Raw({0x00, 0x40, 0x00}));
  ToolResult low = RunTool({"-bxe", "low.bxe"});
  EXPECT_EQ(low.status, 0);
  EXPECT_EQ(low.out, FullHead("low.bxe") +
                         "Constants & pointers:\n"
                         "Start of Name Table      (VNT)   : 000E\n"
                         "End of Name Table        (VNTE)  : 000E\n"
                         "Lenght of Name Table     (VNTL)  : 0001\n"
                         "Start of Variable Table  (VVT)   : 000F\n"
                         "End of Variable Table    (VVTE)  : 000E\n"
                         "Length of Variable Table (VVTL)  : 0000\n"
                         "Number of Variables      (NV)    : 0000\n"
                         "Start of Code            (STMTAB): 000F\n"
                         "Length of Code                   : 000D\n"
                         "Current command          (STMCUR): 001C\n"
                         "Length of current command        : 0000\n"
                         "First byte after program (STARP) : 001C\n"
                         "\n"
                         "Variable table:\n"
                         "\n"
                         "Main code starts here:\n"
                         "10 Print 1\n"
                         "\n"
                         "Immediate code starts here:\n"
                         "\n");
  EXPECT_EQ(low.err, std::string(kShortBanner) +
                         "Bank end too low! 3FFF\n"
                         "File may contain some errors!\n"
                         "Done!\n");

  // Fewer than four banks: the end of the file reads as the word 0.
  p.banks = {{}};
  dir.Write("one.bxe", p.Build());
  ToolResult one = RunTool({"-bxe", "-short", "one.bxe"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, "10 Print 1\n");
  EXPECT_EQ(one.err, std::string(kLongBanner) +
                         "Bank end too low! 0000\n"
                         "File may contain some errors!\n"
                         "Done!\n");
}

// Standard output and standard error sent to one place come out in the order
// written: each message stands where the decoder met its problem.
TEST(StagesRun, ListingAndMessagesInterleave) {
  Program p;
  p.lines = {Line(10, {S(kPrint, Num("1"))}), Line(20, {S(0x6F, Num("7"))}),
             Line(30, {S(kPrint, Op(0x55) + Num("2"))})};
  ScratchDir dir;
  dir.Write("prog.bas", p.Build());
  ToolResult r = RunToolMerged({"-short", "prog.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kLongBanner) +
                       "10 PRINT 1\n"
                       "20 Unknown command 6F!!!\n"
                       "COM6F 7\n"
                       "30 PRINT UNKOP55Unknown operand 55!!!\n"
                       "2\n"
                       "File may contain some errors!\n"
                       "Done!\n");
}
