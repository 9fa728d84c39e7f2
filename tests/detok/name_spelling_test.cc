// Names in program lines as each interpreter's own LIST spells them, through
// whole runs with -list, and the keyword case of BASIC XL.
#include "detok/name_spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kDone[] = "Done!\n";

const int kOn = 0x1E;
// Turbo Basic statements.
enum {
  kTbProc = 0x4F,
  kTbExec = 0x50,
  kTbStarL = 0x53,
  kTbDashes = 0x54,
  kTbGoLabel = 0x5C,
  kTbLabel = 0x5D
};
// Turbo Basic operands.
enum { kTbExor = 0x5A, kTbDiv = 0x5D, kTbMod = 0x61, kTbExecOp = 0x62, kTbZero = 0x66, kTbThree = 0x69 };

// One line per row, each listed as a program of its own.
struct Row {
  Bytes line;
  const char* listed;  // without the line terminator
};

void ExpectRows(const std::vector<Row>& rows, const std::vector<std::string>& names,
                const std::vector<std::string>& options) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.listed);
    Program p;
    p.names = names;
    p.lines = {row.line};
    Listing l = ListShort(p, options);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, std::string(row.listed) + "\n");
    EXPECT_EQ(l.messages, kDone);
  }
}

TEST(KeywordCase, FirstLetterUpperTheRestLower) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"PRINT", "Print"}, {" TO ", " To "},       {" THEN ", " Then "}, {"GO TO", "Go to"},
      {"CHR$", "Chr$"},   {"BUMP(", "Bump("},     {"?59?", "?59?"},     {"%0", "%0"},
      {"", ""},           {"ERROR -", "Error -"}, {"COM6F", "Com6f"},   {"print", "Print"},
  };
  for (const auto& c : cases) {
    char buffer[32];
    EXPECT_STREQ(KeywordCase(c.first, buffer, sizeof buffer), c.second) << c.first;
  }
}

TEST(TurboListSpelling, NotDashesAndSyntaxErrorLines) {
  enum { UP, A_STR, PEAK, Z1, I, X, A, VYS, NO1, NO2, C, D, B, DRAW, BEGIN, K };
  const std::vector<std::string> names = {"UP",  "A$",  "PEAK", "Z1", "I", "X",    "A",     "VYS",
                                          "NO1", "NO2", "C",    "D",  "B", "DRAW", "BEGIN", "K"};
  const Bytes set = Op(kAssignNum);
  const std::vector<Row> rows = {
      {Line(2530, {IfThen(Op(kNot) + Var(UP) + Op(kAnd) + Var(A_STR) + Op(kStrEqual) + Str("X")),
                   S(kImpliedLet, Var(UP) + set + Num("1"))}),
       "2530 IF NOT UP AND A$=\"X\" THEN UP=1"},
      {Line(2740, {IfThen(Var(PEAK) + Op(kEqual) + Num("3") + Op(kAnd) + Op(kNot) + Var(Z1)),
                   S(kImpliedLet, Var(Z1) + set + Var(I))}),
       "2740 IF PEAK=3 AND NOT Z1 THEN Z1=I"},
      {Line(10, {S(kImpliedLet, Var(X) + set + Op(kNot) + Var(A))}), "10 X=NOT A"},
      {Line(10, {S(kImpliedLet, Var(VYS) + set + Var(NO1) + Op(kTbDiv) + Var(NO2)),
                 S(kImpliedLet, Var(C) + set + Var(A) + Op(kTbMod) + Num("256")),
                 S(kImpliedLet, Var(D) + set + Var(A) + Op(kTbExor) + Var(B))}),
       "10 VYS=NO1 DIV NO2:C=A MOD 256:D=A EXOR B"},
      {RawLine(100, {S(kTbDashes)}), "100 ------------------------------"},
      {Line(10,
            {S(kPoke, Num("82") + Op(kComma) + Op(kTbZero)), S(kImpliedLet, Var(X) + set + Op(kTbThree))}),
       "10 POKE 82,%0:X=%3"},
      {Line(150,
            {IfThen(Op(kPeekFn) + Op(kFnParen) + HexNum("53279") + Op(kCloseParen) + Op(kNotEq) + Num("6")),
             S(kImpliedLet, Num("155"))}),
       "150 IF PEEK($D01F)<>6 THEN 155"},
      {Line(155, {S(kPoke, HexNum("10") + Op(kComma) + Num("0"))}), "155 POKE $0A,0"},
      {Line(10, {S(kTbExec, Var(DRAW))}), "10 EXEC DRAW"},
      {Line(10, {S(kTbLabel, Var(BEGIN))}), "10 # BEGIN"},
      {Line(10, {S(kTbGoLabel, Var(BEGIN))}), "10 GO# BEGIN"},
      {Line(10, {S(kOn, Var(K) + Op(kTbExecOp) + Var(A) + Op(kComma) + Var(B))}), "10 ON K EXEC A,B"},
      {Line(10, {S(kTbStarL, Op(kMinus))}), "10 *L -"},
      {Line(10, {S(kPrint, Str("A\"B"))}), "10 PRINT \"A\"\"B\""},
      {Line(10, {Text(kSyntaxError, "PRNT X")}), "10 ERROR-   PRNT X"},
      {Line(10, {S(kTbProc, Var(DRAW))}), "10 PROC DRAW"},
  };
  ExpectRows(rows, names, {"-tbs", "-list"});
}

// Atari BASIC's LIST form is today's, apart from the numbers.
TEST(AtariListSpelling, KeepsTheDefaultLineForm) {
  enum { A, B, X };
  const std::vector<std::string> names = {"A", "B", "X"};
  const Bytes set = Op(kAssignNum);
  const std::vector<Row> rows = {
      {Line(10, {IfThen(Op(kNot) + Var(A)), S(kImpliedLet, Num("10"))}), "10 IF  NOT A THEN 10"},
      {Line(10, {S(kImpliedLet, Var(X) + set + Var(A) + Op(kAnd) + Op(kNot) + Var(B))}), "10 X=A AND  NOT B"},
      {Line(10, {S(kEnd), S(kReturn), S(kPrint), S(kPrint)}), "10 END :RETURN :PRINT :PRINT "},
      {Line(10, {S(kImpliedLet, Var(A) + set + Num("1")), S(kLet, Var(A) + set + Num("1")),
                 S(kQuestion, Str("X"))}),
       "10 A=1:LET A=1:? \"X\""},
      {Line(10, {Text(kSyntaxError, "PRNT X")}), "10 ERROR - PRNT X"},
      {Line(10, {S(kPrint, Num("0.001") + Op(kComma) + Num("8e-05") + Op(kComma) + Num("1e10"))}),
       "10 PRINT 1.0E-03,8.0E-05,1E+10"},
  };
  ExpectRows(rows, names, {"-list"});
}

// Names as the default listing has them: the stored AB as Ab, as a real
// LIST text writes the stored DX, and a placeholder so too; a line that opens a FOR block stands in
// with it (indentation_test.cc).
TEST(XLListSpelling, KeywordsCapitalizedFromTheirFirstLetter) {
  enum { I, A_STR, A, B, C, AB, UNNAMED };
  const std::vector<std::string> names = {"I", "A$", "A", "B", "C", "AB"};  // number 6 has no name
  const Bytes set = Op(kAssignNum);
  const std::vector<Row> rows = {
      {Line(52, {S(kFor, Var(I) + set + Num("1") + Op(kTo) + Op(kLenFn) + Op(kFnParen) + Var(A_STR) +
                             Op(kCloseParen))}),
       "52   For I=1 To Len(A$)"},
      {Line(60, {IfThen(Op(kPeekFn) + Op(kFnParen) + Num("20") + Op(kCloseParen) + Op(kEqual) + Num("0")),
                 S(kGoto, Num("60"))}),
       "60 If Peek(20)=0 Then Goto 60"},
      {Line(62, {S(kNext, Var(I))}), "62 Next I"},
      {Line(54, {S(kPosition, Num("0") + Op(kComma) + Num("0")),
                 S(kPrint, Op(kChrFn) + Op(kFnParen) + Num("254") + Op(kCloseParen) + Op(kSemicolon)),
                 Text(kRem, "DELETE CHAR")}),
       "54 Position 0,0:Print Chr$(254);:Rem DELETE CHAR"},
      {Line(10, {S(kFor, Var(I) + set + Num("1") + Op(kTo) + Num("9") + Op(kStep) + Num("2"))}),
       "10   For I=1 To 9 Step 2"},
      {Line(10, {IfThen(Var(A) + Op(kAnd) + Var(B) + Op(kOr) + Var(C)), S(kImpliedLet, Num("10"))}),
       "10 If A And B Or C Then 10"},
      {Line(10, {S(kPrint, Var(AB) + Op(kSemicolon) + Str("Hi There") + Op(kSemicolon) + Var(UNNAMED))}),
       "10 Print Ab;\"Hi There\";Var6"},
      {Line(10, {S(0x0B, Num("10"))}), "10 Go to 10"},
      {Line(10, {S(kPrint, HexNum("255") + Op(kComma) + Num("0.00015"))}), "10 Print $FF,1.5E-04"},
  };
  ExpectRows(rows, names, {"-bxl", "-list"});
  ExpectRows(rows, names, {"-bxe", "-list"});
}

}  // namespace
