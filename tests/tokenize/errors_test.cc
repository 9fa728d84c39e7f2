// Lines that do not parse, lines skipped, and the limits of the format:
// what is stored and what is said, with line numbers and columns counted
// by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tokenized.h"

using namespace fixture;

namespace {

// A syntax-error line as ENTER keeps it.
Bytes ErrorLine(int number, const Bytes& text) {
  return RawLine(number, {Stmt{kSyntaxError, text + Raw({0x9B})}});
}

struct Case {
  Dialect dialect;
  const char* text;
  Bytes stored;
  const char* message;
};

}  // namespace

TEST(TokenizeErrors, SyntaxErrorsAreKeptAsEnterKeepsThem) {
  const std::vector<Case> cases = {
      // The byte where the parse stopped is inverted; at the end, none is.
      {AtariBasic, "10 PRNT \"X\"", ErrorLine(10, Ascii("PRNT ") + Raw({'"' | 0x80}) + Ascii("X\"")),
       "p.txt:1:9: error: expected \"=\"; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 X=", ErrorLine(10, Ascii("X=")),
       "p.txt:1:6: error: expected an expression; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 PRINT (1", ErrorLine(10, Ascii("PRINT (1")),
       "p.txt:1:12: error: expected \")\"; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 A$=1", ErrorLine(10, Ascii("A$=") + Raw({'1' | 0x80})),
       "p.txt:1:7: error: expected a string expression; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 X=A$", ErrorLine(10, Ascii("X=") + Raw({'A' | 0x80}) + Ascii("$")),
       "p.txt:1:6: error: expected a numeric expression; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 X=A$+B$", ErrorLine(10, Ascii("X=A$") + Raw({'+' | 0x80}) + Ascii("B$")),
       "p.txt:1:8: error: expected a relational operator; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 IF X 20", ErrorLine(10, Ascii("IF X ") + Raw({'2' | 0x80}) + Ascii("0")),
       "p.txt:1:9: error: expected THEN; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 FOR I=1 5", ErrorLine(10, Ascii("FOR I=1 ") + Raw({'5' | 0x80})),
       "p.txt:1:12: error: expected TO; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 GOTO 10:", ErrorLine(10, Ascii("GOTO 10:")),
       "p.txt:1:12: error: expected a statement; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 POKE 1", ErrorLine(10, Ascii("POKE 1")),
       "p.txt:1:10: error: expected \",\"; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 X=1E200", ErrorLine(10, Ascii("X=") + Raw({'1' | 0x80}) + Ascii("E200")),
       "p.txt:1:6: error: expected a number from 1E-126 to below 1E+128; line 10 kept as a syntax error\n"},
      // Atari BASIC has no ENDIF: END, then text it does not take.
      {AtariBasic, "10 ENDIF", ErrorLine(10, Ascii("END") + Raw({'I' | 0x80}) + Ascii("F")),
       "p.txt:1:7: error: expected \":\" or the end of the line; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 END.", ErrorLine(10, Ascii("END") + Raw({'.' | 0x80})),
       "p.txt:1:7: error: expected \":\" or the end of the line; line 10 kept as a syntax error\n"},
      // Read neither as the keyword's statement nor as an assignment to a
      // variable of that name: the keyword's fault is said.
      {AtariBasic, "10 NEW X", ErrorLine(10, Ascii("NEW ") + Raw({'X' | 0x80})),
       "p.txt:1:8: error: expected \":\" or the end of the line; line 10 kept as a syntax error\n"},
      {TurboBasic, "10 -- X", ErrorLine(10, Ascii("-- ") + Raw({'X' | 0x80})),
       "p.txt:1:7: error: expected the end of the line; line 10 kept as a syntax error\n"},
      // ESC inverted would end the line: no byte is marked.
      {AtariBasic, "10 PRINT \x1B", ErrorLine(10, Ascii("PRINT \x1B")),
       "p.txt:1:10: error: expected an expression; line 10 kept as a syntax error\n"},
      {AtariBasic, "10 DIM A", ErrorLine(10, Ascii("DIM A")),
       "p.txt:1:9: error: expected \"(\"; line 10 kept as a syntax error\n"},
      // A listed syntax-error line is stored as it stands, and not reported.
      {AtariBasic, "2 ERROR - PRNT \xA2X", ErrorLine(2, Ascii("PRNT \xA2X")), ""},
      {TurboBasic, "2 ERROR-   PRNT", ErrorLine(2, Ascii("PRNT")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Tokenized t = TokenizeString(c.text, c.dialect);
    ASSERT_TRUE(t.made) << t.messages;
    EXPECT_EQ(t.code, c.stored);
    EXPECT_EQ(t.messages, c.message);
    EXPECT_EQ(t.program.reported, c.message[0] ? 1 : 0);
    // No name of a failed line stays.
    EXPECT_EQ(t.names, Raw({0x00}));
  }
}

TEST(TokenizeErrors, AFailedLineTakesItsNamesBack) {
  Tokenized t = TokenizeString("10 A=1\n20 B=C+\n30 D=2\n");
  ASSERT_TRUE(t.made);
  EXPECT_EQ(t.names, Raw({'A' | 0x80, 'D' | 0x80, 0x00}));
  EXPECT_EQ(t.code, Line(10, {S(kImpliedLet, Var(0) + Op(kAssignNum) + Num("1"))}) +
                        ErrorLine(20, Ascii("B=C+")) +
                        Line(30, {S(kImpliedLet, Var(1) + Op(kAssignNum) + Num("2"))}));
}

// Lines that cannot be stored are skipped and said to be.
TEST(TokenizeErrors, LinesSkippedAndLimits) {
  std::string longest = "10 ?\"" + std::string(247, 'A') + "\"";  // 8 + 247 = 255 bytes
  std::string tooLong = "20 ?\"" + std::string(248, 'A') + "\"";  // 256
  std::string longError = "30 PRNT " + std::string(250, 'X');     // 6 + 255 bytes
  std::string text = "Listomat v1.10 (c) The Listomat developers\n" + longest + "\n" + tooLong + "\n" +
                     longError + "\n40000 PRINT\n40\n50 END\n";
  Tokenized t = TokenizeString(text);
  ASSERT_TRUE(t.made);
  EXPECT_EQ(t.messages,
            "p.txt:1:1: error: no line number, skipped\n"
            "p.txt:3:1: error: line 20 is longer than 255 bytes tokenized, skipped\n"
            "p.txt:4:1: error: line 30 is longer than 255 bytes tokenized, skipped\n"
            "p.txt:5:1: error: line number above 32767, skipped\n"
            "p.txt:6:1: error: line 40: no statement after the number, skipped\n");
  EXPECT_EQ(t.program.reported, 5);
  EXPECT_EQ(t.code, Line(10, {S(kQuestion, Str(std::string(247, 'A')))}) + Line(50, {S(kEnd)}));
  EXPECT_EQ(t.code.size(), 255u + 6u);
}

TEST(TokenizeErrors, NoMoreVariablesThanTheDialectHas) {
  std::string text;
  for (int i = 0; i < 129; ++i) text += std::to_string(i + 1) + " V" + std::to_string(i) + "=1\n";
  text += "200 V0=V127\n";
  Tokenized t = TokenizeString(text);
  ASSERT_TRUE(t.made);
  EXPECT_EQ(t.messages, "p.txt:129:1: error: line 129 names more than 128 variables, skipped\n");
  EXPECT_EQ(t.program.lines, 129);
  // Turbo Basic names 256.
  std::string turbo;
  for (int i = 0; i < 257; ++i) turbo += std::to_string(i + 1) + " V" + std::to_string(i) + "=1\n";
  Tokenized many = TokenizeString(turbo, TurboBasic);
  ASSERT_TRUE(many.made);
  EXPECT_EQ(many.messages, "p.txt:257:1: error: line 257 names more than 256 variables, skipped\n");
  EXPECT_EQ(many.program.lines, 256);
}

TEST(TokenizeErrors, NothingToTokenize) {
  for (const char* text : {"", "\n\n  \n", "HELLO\n"}) {
    Tokenized t = TokenizeString(text);
    EXPECT_FALSE(t.made);
    EXPECT_TRUE(t.program.file.empty());
    EXPECT_NE(t.messages.find("No program line to tokenize\n"), std::string::npos) << t.messages;
  }
}
