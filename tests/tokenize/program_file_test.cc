// The whole file as SAVE writes it after ENTER: header, tables of a
// program never run, lines by number, and the immediate-mode SAVE line.
#include "tokenize/program_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tokenized.h"

using namespace fixture;

TEST(ProgramFile, SaveNameAsADosHoldsIt) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"prog.bas", "D:PROG.BAS"},
      {"out/my-prog.tbs", "D:MYPROG.TBS"},
      {"longfilename.basic", "D:LONGFILE.BAS"},
      {"A", "D:A"},
      {"dir.x/.bas", "D:PROGRAM.BAS"},
      {"x.y.z", "D:XY.Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveName(c.first), c.second) << c.first;
}

// Lines in number order, a repeated number replacing the line; names in
// the order the text first gives them, the replaced line's too, as ENTER
// leaves them.
TEST(ProgramFile, TheWholeFileAsEnterAndSaveMakeIt) {
  Tokenized t = TokenizeString("20 B=1\n10 A$=\"X\"\n20 C(1)=2\n", AtariBasic);
  ASSERT_TRUE(t.made);
  EXPECT_EQ(t.messages, "p.txt:3:1: warning: line 20 given again, the later one kept\n");
  EXPECT_EQ(t.program.reported, 0);
  Program p;
  p.vntAddress = 0x0100;
  p.names = {"B", "A$", "C("};
  p.values = {Scalar(0, "0"), StringVar(0x80, 1, 0, 0, 0), ArrayVar(0x40, 2, 0, 0, 0)};
  p.lines = {Line(10, {S(kImpliedLet, Var(1) + Op(kAssignStr) + Str("X"))}),
             Line(20, {S(kImpliedLet, Var(2) + Op(kArrayParen) + Num("1") + Op(kCloseParen) + Op(kAssignNum) +
                                          Num("2"))})};
  p.immediate = {Line(32768, {S(kSave, Str("D:PROG.BAS"))})};
  EXPECT_EQ(t.program.file, p.Build());
  EXPECT_EQ(t.immediate, Raw({0x00, 0x80, 0x12, 0x12, 0x19, 0x0F, 0x0A}) + Ascii("D:PROG.BAS") + Raw({0x16}));
}

TEST(ProgramFile, AProgramTooLargeForMemoryIsNotMade) {
  // 300 lines of 255 bytes: more than the 64 KiB the pointers address.
  std::string text;
  for (int i = 1; i <= 300; ++i) text += std::to_string(i) + " ?\"" + std::string(240, 'A') + "\"\n";
  Tokenized t = TokenizeString(text);
  EXPECT_FALSE(t.made);
  EXPECT_TRUE(t.program.file.empty());
  EXPECT_NE(t.messages.find("The program does not fit the memory a program file addresses\n"),
            std::string::npos);
}
