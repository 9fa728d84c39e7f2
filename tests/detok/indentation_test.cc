// The LIST indentation of Turbo Basic and of BASIC XL, through whole runs
// with -list.
#include "detok/indentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kDone[] = "Done!\n";

// Turbo Basic statements that open and close blocks, and the "--" line.
enum {
  kRepeat = 0x3C,
  kUntil = 0x3D,
  kWhile = 0x3E,
  kWend = 0x3F,
  kElse = 0x40,
  kEndif = 0x41,
  kDo = 0x45,
  kLoop = 0x46,
  kProc = 0x4F,
  kEndproc = 0x51,
  kDashes = 0x54,
};

// The variables of every fixture here, by number.
enum { I, J, K, X, Y, A, B, C, D, E, Z, P, Q, A_STR };
const std::vector<std::string> kNames = {"I", "J", "K", "X", "Y", "A", "B",
                                         "C", "D", "E", "Z", "P", "Q", "A$"};

Bytes Set(int variable, const std::string& value) { return Var(variable) + Op(kAssignNum) + Num(value); }
Bytes ForTo(int variable, const std::string& to) { return Set(variable, "1") + Op(kTo) + Num(to); }
Bytes Is(int variable, int relation, const std::string& value) {
  return Var(variable) + Op(relation) + Num(value);
}
Stmt Let(int variable, const std::string& value) { return S(kImpliedLet, Set(variable, value)); }

Listing List(const std::vector<Bytes>& lines, const std::vector<std::string>& options) {
  Program p;
  p.names = kNames;
  p.lines = lines;
  return ListShort(p, options);
}

struct Case {
  const char* what;
  std::vector<Bytes> lines;
  const char* listed;
};

void ExpectListed(const std::vector<Case>& cases, const std::vector<std::string>& options) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Listing l = List(c.lines, options);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, c.listed);
    EXPECT_EQ(l.messages, kDone);
  }
}

const std::vector<Bytes> kNestedFor = {
    Line(10, {S(kFor, ForTo(I, "3"))}), Line(20, {S(kFor, ForTo(J, "3"))}), Line(30, {S(kPrint, Var(J))}),
    Line(40, {S(kNext, Var(J))}),       Line(50, {S(kNext, Var(I))}),
};

TEST(TurboIndentation, BlocksOpenAndCloseLineByLine) {
  const std::vector<Case> cases = {
      {"a FOR body",
       {Line(10, {S(kFor, ForTo(I, "3"))}), Line(20, {S(kPrint, Var(I))}), Line(30, {S(kNext, Var(I))}),
        Line(40, {S(kEnd)})},
       "10 FOR I=1 TO 3\n20   PRINT I\n30 NEXT I\n40 END \n"},
      {"nested FOR loops", kNestedFor,
       "10 FOR I=1 TO 3\n20   FOR J=1 TO 3\n30     PRINT J\n40   NEXT J\n50 NEXT I\n"},
      {"FOR and NEXT on one line",
       {Line(10,
             {S(kFor, ForTo(I, "3")), S(kImpliedLet, Var(X) + Op(kAssignNum) + Var(I)), S(kNext, Var(I))}),
        Line(20, {Let(Y, "1")})},
       "10 FOR I=1 TO 3:X=I:NEXT I\n20 Y=1\n"},
      {"an opener late on the line",
       {Line(10, {Let(X, "1"), S(kFor, ForTo(I, "3"))}),
        Line(20, {S(kImpliedLet, Var(Y) + Op(kAssignNum) + Var(I))}), Line(30, {S(kNext, Var(I))})},
       "10 X=1:FOR I=1 TO 3\n20   Y=I\n30 NEXT I\n"},
      {"three closers on one line",
       {Line(10, {S(kFor, ForTo(K, "2"))}), Line(20, {S(kFor, ForTo(I, "2"))}),
        Line(30, {S(kFor, ForTo(J, "2"))}), Line(40, {Let(X, "1")}),
        Line(50, {S(kNext, Var(J)), S(kNext, Var(I)), S(kNext, Var(K))}), Line(60, {S(kReturn)})},
       "10 FOR K=1 TO 2\n20   FOR I=1 TO 2\n30     FOR J=1 TO 2\n40       X=1\n"
       "50     NEXT J:NEXT I:NEXT K\n60 RETURN \n"},
      {"IF without THEN, ELSE and ENDIF first on their lines",
       {Line(10, {S(kIf, Is(A, kEqual, "1"))}), Line(20, {Let(B, "1")}), Line(30, {S(kElse)}),
        Line(40, {Let(B, "2")}), Line(50, {S(kEndif)})},
       "10 IF A=1\n20   B=1\n30 ELSE \n40   B=2\n50 ENDIF \n"},
      {"IF with THEN opens nothing",
       {Line(10, {IfThen(Is(A, kEqual, "1")), Let(B, "2")}), Line(20, {Let(C, "3")})},
       "10 IF A=1 THEN B=2\n20 C=3\n"},
      {"IF and ENDIF on one line",
       {Line(10, {S(kIf, Is(X, kGreater, "0")),
                  S(kImpliedLet, Var(X) + Op(kAssignNum) + Var(X) + Op(kPlus) + Num("1")), S(kEndif)}),
        Line(20, {Let(Y, "1")})},
       "10 IF X>0:X=X+1:ENDIF \n20 Y=1\n"},
      {"a closer after THEN, and a stray closer at level 0",
       {Line(10, {S(kProc, Var(P))}), Line(20, {IfThen(Is(Y, kLess, "1")), S(kEndproc)}),
        Line(30, {Let(X, "1")}), Line(40, {S(kEndproc)}), Line(50, {S(kProc, Var(Q))}),
        Line(60, {Let(Z, "1")}), Line(70, {S(kEndproc)})},
       "10 PROC P\n20   IF Y<1 THEN ENDPROC \n30 X=1\n40 ENDPROC \n50 PROC Q\n60   Z=1\n70 ENDPROC \n"},
      {"NEXT with nothing open",
       {Line(10, {S(kNext, Var(I))}), Line(20, {Let(X, "1")})},
       "10 NEXT I\n20 X=1\n"},
      {"WHILE and WEND",
       {Line(10, {S(kWhile, Is(A, kLess, "3"))}),
        Line(20, {S(kImpliedLet, Var(A) + Op(kAssignNum) + Var(A) + Op(kPlus) + Num("1"))}),
        Line(30, {S(kWend)})},
       "10 WHILE A<3\n20   A=A+1\n30 WEND \n"},
      {"DO and LOOP",
       {Line(10, {S(kDo)}), Line(20, {Let(X, "1")}), Line(30, {S(kLoop)})},
       "10 DO \n20   X=1\n30 LOOP \n"},
      {"REPEAT and UNTIL",
       {Line(10, {S(kRepeat)}),
        Line(20, {S(kImpliedLet, Var(X) + Op(kAssignNum) + Var(X) + Op(kPlus) + Num("1"))}),
        Line(30, {S(kUntil, Is(X, kGreater, "9"))})},
       "10 REPEAT \n20   X=X+1\n30 UNTIL X>9\n"},
      {"REPEAT and UNTIL in the middle of lines",
       {Line(10, {Let(A, "1"), S(kRepeat), Let(B, "2")}), Line(20, {Let(C, "3")}),
        Line(30, {Let(D, "4"), S(kUntil, Var(D))}), Line(40, {Let(E, "5")})},
       "10 A=1:REPEAT :B=2\n20   C=3\n30   D=4:UNTIL D\n40 E=5\n"},
      {"ELSE in the middle of a line",
       {Line(10, {S(kIf, Var(A)), Let(B, "1"), S(kElse), Let(B, "2"), S(kEndif)}), Line(20, {Let(C, "1")})},
       "10 IF A:B=1:ELSE :B=2:ENDIF \n20 C=1\n"},
      {"an opener after THEN",
       {Line(10, {IfThen(Var(X)), S(kFor, ForTo(I, "2"))}),
        Line(20, {S(kImpliedLet, Var(Y) + Op(kAssignNum) + Var(I))}), Line(30, {S(kNext, Var(I))})},
       "10 IF X THEN FOR I=1 TO 2\n20   Y=I\n30 NEXT I\n"},
      {"a -- line in a FOR body",
       {Line(90, {S(kFor, ForTo(I, "2"))}), RawLine(100, {S(kDashes)}), Line(110, {S(kNext, Var(I))})},
       "90 FOR I=1 TO 2\n100   ------------------------------\n110 NEXT I\n"},
  };
  ExpectListed(cases, {"-tbs", "-list"});
}

// The scan for THEN takes each constant as one token: a 0x1B in a string,
// in a number's exponent byte or in a hexadecimal constant's digits is not
// THEN, and the IF still opens its block. The condition ends at the first
// ":" or end of line too, so a THEN that a damaged statement holds after
// one does not count.
TEST(TurboIndentation, TheConditionEndsAtTheFirstTerminator) {
  const Bytes tail = Line(20, {Let(X, "1")}) + Line(30, {S(kEndif)});
  const std::vector<Case> cases = {
      {"string",
       {Line(10, {S(kIf, Var(A_STR) + Op(kStrEqual) + Str("\x1B"))}), tail},
       "10 IF A$=\"\x1B\"\n20   X=1\n30 ENDIF \n"},
      {"number",
       {Line(10, {S(kIf, Var(X) + Op(kEqual) + Raw({0x0E, 0x1B, 0x10, 0, 0, 0, 0}))}), tail},
       "10 IF X=1.0E-73\n20   X=1\n30 ENDIF \n"},
      {"hexadecimal constant",
       {Line(10, {S(kIf, Var(X) + Op(kEqual) + Raw({0x0D, 0x40, 0x1B, 0, 0, 0, 0}))}), tail},
       "10 IF X=$15\n20   X=1\n30 ENDIF \n"},
      {"THEN after a colon",
       {RawLine(10, {S(kIf, Var(X) + Op(kColon) + Op(kThen) + Num("5"))}), tail},
       "10 IF X: THEN 5\n20   X=1\n30 ENDIF \n"},
      {"THEN after the end of line",
       {RawLine(10, {S(kIf, Var(X) + Op(kEol) + Op(kThen) + Num("5"))}), tail},
       "10 IF X THEN 5\n20   X=1\n30 ENDIF \n"},
  };
  ExpectListed(cases, {"-tbs", "-list"});
}

// Openers beyond 63 levels are not counted: the indentation stops at 126
// blanks, and the NEXTs of the uncounted FORs find level 0.
TEST(TurboIndentation, StopsAt126Blanks) {
  const int depth = 70;
  std::vector<Bytes> lines;
  std::string expected;
  for (int i = 0; i < depth; ++i) {
    lines.push_back(Line(i + 1, {S(kFor, ForTo(I, "2"))}));
    expected += std::to_string(i + 1) + std::string(1 + std::min(2 * i, 126), ' ') + "FOR I=1 TO 2\n";
  }
  lines.push_back(Line(100, {Let(X, "1")}));
  expected += "100" + std::string(127, ' ') + "X=1\n";
  for (int i = 0; i < depth; ++i) {
    lines.push_back(Line(200 + i, {S(kNext, Var(I))}));
    expected += std::to_string(200 + i) + std::string(1 + std::max(124 - 2 * i, 0), ' ') + "NEXT I\n";
  }
  lines.push_back(Line(300, {Let(X, "2")}));
  expected += "300 X=2\n";
  Listing l = List(lines, {"-tbs", "-list"});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, expected);
  EXPECT_EQ(l.messages, kDone);
}

// Atari BASIC's LIST does not indent, nor does any listing without -list.
TEST(TurboIndentation, NoOtherDialectIndents) {
  ExpectListed(
      {{"Atari BASIC", kNestedFor, "10 FOR I=1 TO 3\n20 FOR J=1 TO 3\n30 PRINT J\n40 NEXT J\n50 NEXT I\n"}},
      {"-list"});
  ExpectListed({{"BASIC XL without -list", kNestedFor,
                 "10 For I=1 to 3\n20 For J=1 to 3\n30 Print J\n40 Next J\n50 Next I\n"}},
               {"-bxl"});
  ExpectListed({{"Turbo Basic without -list", kNestedFor,
                 "10 FOR I=1 TO 3\n20 FOR J=1 TO 3\n30 PRINT J\n40 NEXT J\n50 NEXT I\n"}},
               {"-tbs"});
}

// BASIC XL's LIST: every line of a block stands two blanks in, its opener's
// and its closer's too. A real LIST text shows one FOR block so (lines 50
// to 62); the rest follows the same rule. BASIC XE is taken to list alike.
TEST(XLIndentation, EveryLineOfABlockStandsIn) {
  enum { kXLWhile = 0x38, kXLEndwhile = 0x39, kXLElse = 0x3C, kXLEndif = 0x3D };
  const std::vector<Case> cases = {
      {"the FOR block of a real LIST text",
       {Line(50, {S(kPoke, Num("82") + Op(kComma) + Num("0"))}), Line(52, {S(kFor, ForTo(I, "3"))}),
        Line(54, {S(kPrint, Var(I))}), Line(62, {S(kNext, Var(I))})},
       "50 Poke 82,0\n52   For I=1 To 3\n54   Print I\n62   Next I\n"},
      {"nested FOR loops", kNestedFor,
       "10   For I=1 To 3\n20     For J=1 To 3\n30     Print J\n40     Next J\n50   Next I\n"},
      {"an opener late on the line",
       {Line(10, {Let(X, "1"), S(kFor, ForTo(I, "3"))}),
        Line(20, {S(kImpliedLet, Var(Y) + Op(kAssignNum) + Var(I))}), Line(30, {S(kNext, Var(I))}),
        Line(40, {Let(Z, "1")})},
       "10   X=1:For I=1 To 3\n20   Y=I\n30   Next I\n40 Z=1\n"},
      {"FOR and NEXT on one line",
       {Line(10, {S(kFor, ForTo(I, "3")), S(kNext, Var(I))}), Line(20, {Let(Y, "1")})},
       "10   For I=1 To 3:Next I\n20 Y=1\n"},
      {"IF without THEN, ELSE and ENDIF",
       {Line(10, {S(kIf, Is(A, kEqual, "1"))}), Line(20, {Let(B, "1")}), Line(30, {S(kXLElse)}),
        Line(40, {Let(B, "2")}), Line(50, {S(kXLEndif)}), Line(60, {Let(C, "3")})},
       "10   If A=1\n20   B=1\n30   Else \n40   B=2\n50   Endif \n60 C=3\n"},
      {"IF with THEN opens nothing",
       {Line(10, {IfThen(Is(A, kEqual, "1")), Let(B, "2")}), Line(20, {Let(C, "3")})},
       "10 If A=1 Then B=2\n20 C=3\n"},
      {"a string holding THEN's byte is no THEN",
       {Line(10, {S(kIf, Var(A_STR) + Op(kStrEqual) + Str("\x1B"))}), Line(20, {S(kXLEndif)})},
       "10   If A$=\"\x1B\"\n20   Endif \n"},
      {"WHILE and ENDWHILE",
       {Line(10, {S(kXLWhile, Is(A, kLess, "3"))}),
        Line(20, {S(kImpliedLet, Var(A) + Op(kAssignNum) + Var(A) + Op(kPlus) + Num("1"))}),
        Line(30, {S(kXLEndwhile)})},
       "10   While A<3\n20   A=A+1\n30   Endwhile \n"},
  };
  ExpectListed(cases, {"-bxl", "-list"});
  ExpectListed({{"BASIC XE", kNestedFor,
                 "10   For I=1 To 3\n20     For J=1 To 3\n30     Print J\n40     Next J\n50   Next I\n"}},
               {"-bxe", "-list"});
}

// Every range starts at the left margin: the immediate-mode line does not
// inherit the blocks left open in the program.
TEST(TurboIndentation, EachRangeStartsAtTheLeftMargin) {
  ScratchDir dir;
  Program p;
  p.names = kNames;
  p.lines = {Line(10, {S(kFor, ForTo(I, "3"))}), Line(20, {S(kPrint, Var(I))})};
  p.immediate = {Line(32768, {S(kPrint, Var(I))})};
  dir.Write("p.bas", p.Build());
  ToolResult r = RunTool({"-tbs", "-list", "p.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Main code starts here:\n10 FOR I=1 TO 3\n20   PRINT I\n\n"
                       "Immediate code starts here:\n32768 PRINT I\n\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
