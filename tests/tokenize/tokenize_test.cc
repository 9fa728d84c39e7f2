// The tokens each context gives, line by line, worked out from the
// interpreters' rules; variables are numbered from 0 in the order the
// line names them.
#include "tokenize/tokenize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tokenized.h"

using namespace fixture;

namespace {

struct Case {
  const char* text;
  Bytes line;
};

void ExpectLines(Dialect dialect, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Tokenized t = TokenizeString(c.text, dialect);
    ASSERT_TRUE(t.made) << t.messages;
    EXPECT_EQ(t.messages, "");
    EXPECT_EQ(t.code, c.line);
  }
}

Bytes N(const char* decimal) { return Num(decimal); }
Bytes V(int number) { return Var(number); }
Bytes O(int token) { return Op(token); }

}  // namespace

TEST(Tokenize, AtariBasicContexts) {
  ExpectLines(
      AtariBasic,
      {
          {"10 PRINT 1", Line(10, {S(kPrint, N("1"))})},
          {"10 END", Line(10, {S(kEnd)})},
          {"10 ? \"HI\";A;", Line(10, {S(kQuestion, Str("HI") + O(kSemicolon) + V(0) + O(kSemicolon))})},
          {"10 PRINT ,\"X\",,Y", Line(10, {S(kPrint, O(kComma) + Str("X") + O(kComma) + O(kComma) + V(0))})},
          // Implied LET: the first "=" assigns, by the target's type.
          {"10 A=1", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + N("1"))})},
          {"10 A$=\"X\"", Line(10, {S(kImpliedLet, V(0) + O(kAssignStr) + Str("X"))})},
          {"10 A$(1,2)=B$", Line(10, {S(kImpliedLet, V(0) + O(kStrParen) + N("1") + O(kArrayComma) + N("2") +
                                                         O(kCloseParen) + O(kAssignStr) + V(1))})},
          {"10 LET NEW=1", Line(10, {S(kLet, V(0) + O(kAssignNum) + N("1"))})},
          // Later "=" compare, numeric or string by the left operand.
          {"10 X=A=B", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(kEqual) + V(2))})},
          {"10 A3=A$=\"N\"*(A3<3)",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(kStrEqual) + Str("N") + O(kTimes) +
                                        O(kOpenParen) + V(0) + O(kLess) + N("3") + O(kCloseParen))})},
          {"10 IF A$(1,1)<>\"Y\" THEN 5",
           Line(10, {S(kIf, V(0) + O(kStrParen) + N("1") + O(kArrayComma) + N("1") + O(kCloseParen) +
                                O(0x30) + Str("Y") + O(kThen) + N("5"))})},
          {"10 IF A<=B THEN 5", Line(10, {S(kIf, V(0) + O(kLessEq) + V(1) + O(kThen) + N("5"))})},
          // THEN and a statement: the IF ends after THEN.
          {"10 IF A=1 THEN B=2",
           Line(10, {IfThen(V(0) + O(kEqual) + N("1")), S(kImpliedLet, V(1) + O(kAssignNum) + N("2"))})},
          {"10 IF X THEN 100:REM Z", Line(10, {S(kIf, V(0) + O(kThen) + N("100")), Text(kRem, "Z")})},
          // Signs: binary after an operand, unary elsewhere.
          {"10 X=-1-A",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(kUnaryMinus) + N("1") + O(kMinus) + V(1))})},
          {"10 X=+A*-(B)",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x35) + V(1) + O(kTimes) + O(kUnaryMinus) +
                                        O(kOpenParen) + V(2) + O(kCloseParen))})},
          {"10 X=NOT A AND B OR C", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(kNot) + V(1) + O(kAnd) +
                                                                 V(2) + O(kOr) + V(3))})},
          // The parentheses and commas of arrays, DIM, functions.
          {"10 DIM A(3,4),B$(10)",
           Line(10, {S(kDim, V(0) + O(kDimParen) + N("3") + O(kArrayComma) + N("4") + O(kCloseParen) +
                                 O(kComma) + V(1) + O(kDimStrParen) + N("10") + O(kCloseParen))})},
          {"10 X=A(1,2)+LEN(B$(3,4))",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(kArrayParen) + N("1") + O(kArrayComma) +
                                        N("2") + O(kCloseParen) + O(kPlus) + O(kLenFn) + O(kFnParen) + V(2) +
                                        O(kStrParen) + N("3") + O(kArrayComma) + N("4") + O(kCloseParen) +
                                        O(kCloseParen))})},
          {"10 X=USR(1536,A,B)",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x3F) + O(kFnParen) + N("1536") +
                                        O(kArrayComma) + V(1) + O(kArrayComma) + V(2) + O(kCloseParen))})},
          {"10 ? STR$(1);CHR$(65)",
           Line(10, {S(kQuestion, O(kStrFn) + O(kFnParen) + N("1") + O(kCloseParen) + O(kSemicolon) +
                                      O(kChrFn) + O(kFnParen) + N("65") + O(kCloseParen))})},
          // Names that begin with a function or an operator word are names.
          {"10 LENGTH=TOTAL+ADRESS",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(kPlus) + V(2))})},
          // A statement keyword is taken where the text begins with it.
          {"10 PRINTER=1", Line(10, {S(kPrint, V(0) + O(kEqual) + N("1"))})},
          {"10 ON X GOTO 10,20", Line(10, {S(0x1E, V(0) + O(kOpGoto) + N("10") + O(kComma) + N("20"))})},
          {"10 ON X GOSUB 10", Line(10, {S(0x1E, V(0) + O(kOpGosub) + N("10"))})},
          {"10 FOR I=1 TO 9 STEP -2", Line(10, {S(kFor, V(0) + O(kAssignNum) + N("1") + O(kTo) + N("9") +
                                                            O(kStep) + O(kUnaryMinus) + N("2"))})},
          {"10 NEXT I", Line(10, {S(kNext, V(0))})},
          {"10 OPEN #1,4,0,\"K:\"", Line(10, {S(kOpen, O(kHash) + N("1") + O(kComma) + N("4") + O(kComma) +
                                                           N("0") + O(kComma) + Str("K:"))})},
          {"10 PRINT #6;\"X\"", Line(10, {S(kPrint, O(kHash) + N("6") + O(kSemicolon) + Str("X"))})},
          {"10 PUT #1;65", Line(10, {S(0x2A, O(kHash) + N("1") + O(kSemicolon) + N("65"))})},
          {"10 XIO 13,#1,0,0,\"N:\"",
           Line(10, {S(0x1D, N("13") + O(kComma) + O(kHash) + N("1") + O(kComma) + N("0") + O(kComma) +
                                 N("0") + O(kComma) + Str("N:"))})},
          {"10 CLOSE #1:GET #1,K",
           Line(10, {S(kClose, O(kHash) + N("1")), S(0x29, O(kHash) + N("1") + O(kComma) + V(0))})},
          {"10 INPUT A,B$", Line(10, {S(kInput, V(0) + O(kComma) + V(1))})},
          {"10 GO TO 30:GOSUB 40:RETURN", Line(10, {S(0x0B, N("30")), S(kGosub, N("40")), S(kReturn)})},
          // REM and DATA text as typed, the blanks before it dropped.
          {"10 REM  HELLO: THERE ", Line(10, {Text(kRem, "HELLO: THERE ")})},
          {"10 DATA 1,2,A:B", Line(10, {Text(kData, "1,2,A:B")})},
          {"10 REM", Line(10, {Text(kRem, "")})},
          // Strings: "" is one quote, the end of the line closes one.
          {"10 ? \"A\"\"B\"", Line(10, {S(kQuestion, Str("A\"B"))})},
          {"10 ? \"\"", Line(10, {S(kQuestion, Str(""))})},
          {"10 ? \"ABC", Line(10, {S(kQuestion, Str("ABC"))})},
          // Numbers in every printed form.
          {"10 ? 1E+10,0.001,.5,1.0E-03,8e-05",
           Line(10, {S(kQuestion, N("1e10") + O(kComma) + N("0.001") + O(kComma) + N("0.5") + O(kComma) +
                                      N("0.001") + O(kComma) + N("0.00008"))})},
          // Spacing, letter case and abbreviations.
          {"10   gr. 0 :pr.\"X\" : g. 10 ",
           Line(10, {S(kGraphics, N("0")), S(kPrint, Str("X")), S(kGoto, N("10"))})},
          {"10 print len(a$)", Line(10, {S(kPrint, O(kLenFn) + O(kFnParen) + V(0) + O(kCloseParen))})},
          {"10 POKE82,0:DIMB$(9)", Line(10, {S(kPoke, N("82") + O(kComma) + N("0")),
                                             S(kDim, V(0) + O(kDimStrParen) + N("9") + O(kCloseParen))})},
          {"10 . A NOTE", Line(10, {Text(kRem, "A NOTE")})},
          {"10 ?.5", Line(10, {S(kQuestion, N("0.5"))})},
      });
}

TEST(Tokenize, TurboBasicContexts) {
  ExpectLines(
      TurboBasic,
      {
          // A label and a variable of the same name are two entries.
          {"10 EXEC DRAW:DRAW=1", Line(10, {S(0x50, V(0)), S(kImpliedLet, V(1) + O(kAssignNum) + N("1"))})},
          {"10 PROC DRAW", Line(10, {S(0x4F, V(0))})},
          {"10 # BEGIN:GO# BEGIN", Line(10, {S(0x5D, V(0)), S(0x5C, V(0))})},
          {"10 ON K EXEC A,B", Line(10, {S(0x1E, V(0) + O(0x62) + V(1) + O(kComma) + V(2))})},
          {"10 POKE $CF,0", Line(10, {S(kPoke, HexNum("207") + O(kComma) + N("0"))})},
          {"10 X=RND:Y=RND(0)", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x63)),
                                          S(kImpliedLet, V(1) + O(kAssignNum) + O(kRndFn) + O(kFnParen) +
                                                             N("0") + O(kCloseParen))})},
          {"10 X=%3+TIME", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x69) + O(kPlus) + O(0x60))})},
          {"10 X=TIMER", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1))})},
          {"10 X=INKEY$=\"\"",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x59) + O(kStrEqual) + Str(""))})},
          {"10 X=A DIV B MOD 2 EXOR 1&C!D",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(0x5D) + V(2) + O(0x61) + N("2") +
                                        O(0x5A) + N("1") + O(0x56) + V(3) + O(0x57) + V(4))})},
          {"10 P=INSTR(A$,\"X\")",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x58) + O(kFnParen) + V(1) + O(kArrayComma) +
                                        Str("X") + O(kCloseParen))})},
          {"10 --", RawLine(10, {Stmt{0x54, {}}})},
          {"10 ------------------------------ ", RawLine(10, {Stmt{0x54, {}}})},
          {"10 *L -:TRACE +", Line(10, {S(0x53, O(kMinus)), S(0x58, O(kPlus))})},
          // Block IF, and the Atari keyword END apart from ENDIF and ENDPROC.
          {"10 IF X:ENDIF :ENDPROC :END", Line(10, {S(kIf, V(0)), S(0x41), S(0x51), S(kEnd)})},
          {"10 INPUT \"N\";A$", Line(10, {S(kInput, Str("N") + O(kSemicolon) + V(0))})},
          {"10 CLOSE :GET K", Line(10, {S(kClose), S(0x29, V(0))})},
          {"10 _X=1", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + N("1"))})},
          {"10 W.A<3:WEND", Line(10, {S(0x3E, V(0) + O(kLess) + N("3")), S(0x3F)})},
          // TRAP and RESTORE take a label after "#" too, or a line as in
          // Atari BASIC; the label is an entry apart from a variable of its
          // name (lines of three real programs).
          {"2140   VP=$6000:RESTORE #VERTPOS",
           Line(2140,
                {S(kImpliedLet, V(0) + O(kAssignNum) + HexNum("24576")), S(kRestore, O(kHash) + V(1))})},
          {"3160   LDSUCCESS=%0:TRAP #CLOSELD",
           Line(3160, {S(kImpliedLet, V(0) + O(kAssignNum) + O(0x66)), S(0x0D, O(kHash) + V(1))})},
          {"70 RESTORE #OPCODES:FOR B=%0 TO OPCODES-%1:READ OPCODE$,X",
           Line(70, {S(kRestore, O(kHash) + V(0)),
                     S(kFor, V(1) + O(kAssignNum) + O(0x66) + O(kTo) + V(2) + O(kMinus) + O(0x67)),
                     S(kRead, V(3) + O(kComma) + V(4))})},
          {"10 TRAP 100:RESTORE :RESTORE 20",
           Line(10, {S(0x0D, N("100")), S(kRestore), S(kRestore, N("20"))})},
      });
}

TEST(Tokenize, BasicXLAndXEContexts) {
  ExpectLines(
      BasicXL,
      {
          {"10 Print  using \"##\",A", Line(10, {S(kPrint, O(0x55) + Str("##") + O(kComma) + V(0))})},
          {"10 A$=\"D:\",B$(3,10)",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignStr) + Str("D:") + O(kComma) + V(1) + O(kStrParen) +
                                        N("3") + O(kArrayComma) + N("10") + O(kCloseParen))})},
          {"10 X=A%B!C&D", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + V(1) + O(0x56) + V(2) + O(0x57) +
                                                        V(3) + O(0x58) + V(4))})},
          // The extension statements carry their byte after 0x5A.
          {"10 Local X", Line(10, {S(0x5A, Raw({0x10}) + V(0))})},
          {"10 If X<>0:Endif ", Line(10, {S(kIf, V(0) + O(kNotEq) + N("0")), S(0x3D)})},
      });
  ExpectLines(
      BasicXE,
      {
          {"10 Dim Names$(20,30)",
           Line(10, {S(kDim, V(0) + O(kDimStrParen) + N("20") + O(kArrayComma) + N("30") + O(kCloseParen))})},
          {"10 Names$(R;)=T$", Line(10, {S(kImpliedLet, V(0) + O(kStrParen) + V(1) + O(0x59) +
                                                            O(kCloseParen) + O(kAssignStr) + V(2))})},
          {"10 F$=F$(P;3,FIND(F$,\".\",0))",
           Line(10, {S(kImpliedLet, V(0) + O(kAssignStr) + V(0) + O(kStrParen) + V(1) + O(0x59) + N("3") +
                                        O(kArrayComma) + O(0x5B) + V(0) + O(kArrayComma) + Str(".") +
                                        O(kArrayComma) + N("0") + O(kCloseParen) + O(kCloseParen))})},
          {"10 Input \"R? \",R", Line(10, {S(kInput, Str("R? ") + O(kComma) + V(0))})},
          {"10 Move 1,2,3,4",
           Line(10, {S(0x4C, N("1") + O(kComma) + N("2") + O(kComma) + N("3") + O(kComma) + N("4"))})},
      });
}

// BASIC XL and XE keep names in capitals; the others as typed.
TEST(Tokenize, NameTablesInOrderOfFirstUse) {
  Tokenized xe = TokenizeString("10 Names$(1;)=Tcity$:Recnum=1:DIM Z(2)", BasicXE);
  ASSERT_TRUE(xe.made) << xe.messages;
  EXPECT_EQ(xe.names, Ascii("NAMES") + Raw({'$' | 0x80}) + Ascii("TCITY") + Raw({'$' | 0x80}) +
                          Ascii("RECNU") + Raw({'M' | 0x80}) + Raw({'Z', '(' | 0x80, 0x00}));
  EXPECT_EQ(xe.values, Raw({0x80, 0, 0, 0, 0, 0, 0, 0, 0x80, 1, 0, 0, 0, 0, 0, 0,
                            0x00, 2, 0, 0, 0, 0, 0, 0, 0x40, 3, 0, 0, 0, 0, 0, 0}));
  Tokenized turbo = TokenizeString("10 i=1:EXEC P", TurboBasic);
  ASSERT_TRUE(turbo.made);
  EXPECT_EQ(turbo.names, Raw({'i' | 0x80, 'P' | 0x80, 0x00}));
  EXPECT_EQ(turbo.values, Raw({0x00, 0, 0, 0, 0, 0, 0, 0, 0xC0, 1, 0, 0, 0, 0, 0, 0}));
}

// A label and a variable of one name are two entries of the table, the
// label's of type 0xC0.
TEST(Tokenize, TurboBasicLabelsBesideVariablesOfTheirName) {
  Tokenized t = TokenizeString("70 RESTORE #OPCODES:FOR B=%0 TO OPCODES-%1:NEXT B", TurboBasic);
  ASSERT_TRUE(t.made) << t.messages;
  EXPECT_EQ(t.names,
            Ascii("OPCODE") + Raw({'S' | 0x80, 'B' | 0x80}) + Ascii("OPCODE") + Raw({'S' | 0x80, 0x00}));
  EXPECT_EQ(t.values, Raw({0xC0, 0, 0, 0, 0, 0, 0, 0, 0x00, 1, 0, 0, 0, 0, 0, 0, 0x00, 2, 0, 0, 0, 0, 0, 0}));
}

// Turbo Basic names 256 variables: from the 129th on, the prefix 0x00 and
// the variable token of the number less 128, in DIM too.
TEST(Tokenize, TurboBasicVariablesFrom128TakeAPrefix) {
  std::string text;
  for (int i = 0; i < 130; ++i) text += std::to_string(i + 1) + " V" + std::to_string(i) + "=1\n";
  text += "200 DIM A(2):A(1)=V129+V0\n";
  Tokenized t = TokenizeString(text, TurboBasic);
  ASSERT_TRUE(t.made) << t.messages;
  EXPECT_EQ(t.messages, "");
  const Bytes last = Line(200, {S(kDim, Raw({0x00, 0x82}) + O(kDimParen) + N("2") + O(kCloseParen)),
                                S(kImpliedLet, Raw({0x00, 0x82}) + O(kArrayParen) + N("1") + O(kCloseParen) +
                                                   O(kAssignNum) + Raw({0x00, 0x81}) + O(kPlus) + V(0))});
  ASSERT_GE(t.code.size(), last.size());
  EXPECT_EQ(Bytes(t.code.end() - static_cast<long>(last.size()), t.code.end()), last);
  // The value table's entry of A: an array, number 130.
  ASSERT_EQ(t.values.size(), 131u * 8);
  EXPECT_EQ(Bytes(t.values.end() - 8, t.values.end()), Raw({0x40, 130, 0, 0, 0, 0, 0, 0}));
}

// A word that is a keyword of the dialect names a variable where only that
// reading parses: the variable was made where the word was none. A word
// that names one of the program's variables is that variable, also where
// it is a function of the dialect. Elsewhere the keyword stands.
TEST(Tokenize, NamesThatAreKeywordsOfTheDialect) {
  ExpectLines(BasicXE, {
                           // A real line: HITCLR is a statement that takes nothing.
                           {"1950 Hitclr=53278:Ysize=95",
                            Line(1950, {S(kImpliedLet, V(0) + O(kAssignNum) + N("53278")),
                                        S(kImpliedLet, V(1) + O(kAssignNum) + N("95"))})},
                           {"10 Hitclr", Line(10, {S(0x60)})},
                       });
  ExpectLines(TurboBasic,
              {
                  // A real line: TIME assigned to is the variable, and so is every
                  // TIME after it.
                  {"110 IF RA=0 THEN TIME=TIME-1:IF TIME<16 THEN IF TIME>0 THEN GOSUB 1090",
                   Line(110, {IfThen(V(0) + O(kEqual) + N("0")),
                              S(kImpliedLet, V(1) + O(kAssignNum) + V(1) + O(kMinus) + N("1")),
                              IfThen(V(1) + O(kLess) + N("16")), IfThen(V(1) + O(kGreater) + N("0")),
                              S(kGosub, N("1090"))})},
                  {"10 DO=1:DO", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + N("1")), S(0x45)})},
              });
  ExpectLines(AtariBasic, {
                              {"10 DIM STRIG(3):X=STRIG(1)",
                               Line(10, {S(kDim, V(0) + O(kDimParen) + N("3") + O(kCloseParen)),
                                         S(kImpliedLet, V(1) + O(kAssignNum) + V(0) + O(kArrayParen) +
                                                            N("1") + O(kCloseParen))})},
                              {"10 NEW=5", Line(10, {S(kImpliedLet, V(0) + O(kAssignNum) + N("5"))})},
                          });
  Tokenized xe = TokenizeString("1950 Hitclr=53278:Ysize=95", BasicXE);
  EXPECT_EQ(xe.names, Ascii("HITCL") + Raw({'R' | 0x80}) + Ascii("YSIZ") + Raw({'E' | 0x80, 0x00}));
}

// A TAB between tokens is a blank, as a PC editor wrote it; in a string, REM
// or DATA it is the text's, the byte 0x09. UTF-8 texts read it so too.
TEST(Tokenize, TabsBetweenTokensAreBlanks) {
  for (TextLayout layout : {TextLayout::kAtascii, TextLayout::kUtf8}) {
    SCOPED_TRACE(layout == TextLayout::kUtf8 ? "UTF-8" : "bytes");
    struct TabCase {
      const char* text;
      Bytes line;
    } cases[] = {
        {"1310\tTRAP 1220", Line(1310, {S(0x0D, N("1220"))})},
        {"\t10\t?\t\"A\tB\"\t;\tX\t", Line(10, {S(kQuestion, Str("A\tB") + O(kSemicolon) + V(0))})},
        {"10 REM \tX", Line(10, {Text(kRem, "\tX")})},
        {"10 DATA \t1", Line(10, {Text(kData, "\t1")})},
    };
    for (const TabCase& c : cases) {
      SCOPED_TRACE(c.text);
      Tokenized t = TokenizeString(c.text, AtariBasic, layout);
      ASSERT_TRUE(t.made) << t.messages;
      EXPECT_EQ(t.messages, "");
      EXPECT_EQ(t.code, c.line);
    }
  }
}
