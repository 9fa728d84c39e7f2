// "-utf8" and "-ansi": every text copied out of the program is written as
// UTF-8, its inverse runs closed where the text ends, and everything else
// stays as the raw listing has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/atascii_reader.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kOn = "\x1B[7m";
const std::string kOff = "\x1B[27m";
const char kDone[] = "Done!\n";
const char kDamaged[] = "File may contain some errors!\nDone!\n";

std::string Char(int byte) { return std::string(1, static_cast<char>(byte)); }

// Lets the main code run on past the end of a cut file, while the header
// checks stay content: STMCUR' far beyond the file, STARP' = STMTAB'.
Bytes CutInsideTheCode(Bytes file, size_t length) {
  file.resize(length);
  file[10] = 0xFF;
  file[11] = 0xFF;
  file[12] = file[8];
  file[13] = file[9];
  return file;
}

ToolResult RunOn(const Bytes& file, std::vector<std::string> options) {
  ScratchDir dir;
  dir.Write("p.bas", file);
  options.push_back("p.bas");
  return RunTool(options);
}

// Each byte alone in a string constant and in REM text. The disputed glyphs,
// the 14 pictures, the screen controls and the bytes that touch the markers
// and the quotes.
TEST(TextForms, SingleBytesInAStringAndInRemText) {
  struct Case {
    int byte;
    std::string text;
  };
  const Case cases[] = {
      {0x00, "♥"},           {0x01, "├"},
      {0x02, "\U0001FB87"},  {0x03, "┘"},
      {0x04, "┤"},           {0x05, "┐"},
      {0x0D, "\U0001FB82"},  {0x0E, "▂"},
      {0x11, "┌"},           {0x12, "─"},
      {0x13, "┼"},           {0x14, "●"},
      {0x16, "▎"},           {0x17, "┬"},
      {0x18, "┴"},           {0x1A, "└"},
      {0x1B, "␛"},           {0x22, "\""},
      {0x60, "♦"},           {0x7B, "♠"},
      {0x7C, "|"},           {0x7D, "\U0001F8B0"},
      {0x82, "▊"},           {0x88, "◤"},
      {0x89, "▛"},           {0x8A, "◥"},
      {0x8B, "▙"},           {0x8C, "▟"},
      {0x8D, "▆"},           {0x8E, "\U0001FB85"},
      {0x8F, "▜"},           {0x94, "◘"},
      {0x95, "▀"},           {0x96, "\U0001FB8A"},
      {0x99, "▐"},           {0xA0, "█"},
      {0x80, "{inv}♥{inv}"}, {0xA2, "{inv}\"{inv}"},
      {0xFB, "{inv}♠{inv}"}, {0xFD, "{inv}\U0001F8B0{inv}"},
  };
  Program p;
  std::string expected;
  int number = 10;
  for (const Case& c : cases) {
    p.lines.push_back(Line(number, {S(kPrint, Str(Char(c.byte)))}));
    p.lines.push_back(Line(number + 1, {Text(kRem, Char(c.byte))}));
    // Only the plain quote is doubled, as in the raw listing.
    std::string quoted = c.byte == 0x22 ? "\"\"" : c.text;
    expected += std::to_string(number) + " PRINT \"" + quoted + "\"\n";
    expected += std::to_string(number + 1) + " REM " + c.text + "\n";
    number += 10;
  }
  Listing l = ListShort(p, {"-utf8"});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, expected);
  EXPECT_EQ(l.messages, kDone);
}

// Runs at the end of each kind of text, closed before what follows it.
TEST(TextForms, RunsCloseWhereTheirTextEnds) {
  Program p;
  p.lines = {
      Line(10, {S(kPrint, Str("AB\xC3\xC4"))}),
      // Cut short by a 0x9B that its length covers.
      Line(20, {S(kPrint, Raw({0x0F, 0x03, 0xC8, 0xC9, 0x9B}) + Op(kComma) + Num("1"))}),
      Line(30, {Text(kRem, "GO \xC7\xCF")}),
      Line(40, {Text(kData, "\xA0\xA0,\xD9\xC5\xD3")}),
      Line(50, {Text(kSyntaxError, "PR\xC9NT")}),
  };
  Listing plain = ListShort(p, {"-utf8"});
  EXPECT_EQ(plain.text,
            "10 PRINT \"AB{inv}CD{inv}\"\n"
            "20 PRINT \"{inv}HI{inv}\",1\n"
            "30 REM GO {inv}GO{inv}\n"
            "40 DATA ██,{inv}YES{inv}\n"
            "50 ERROR - PR{inv}I{inv}NT\n");
  EXPECT_EQ(plain.messages, kDone);
  Listing terminal = ListShort(p, {"-ansi"});
  EXPECT_EQ(terminal.text, "10 PRINT \"AB" + kOn + "CD" + kOff + "\"\n" + "20 PRINT \"" + kOn + "HI" + kOff +
                               "\",1\n" + "30 REM GO " + kOn + "GO" + kOff + "\n" + "40 DATA " + kOn + "  " +
                               kOff + "," + kOn + "YES" + kOff + "\n" + "50 ERROR - PR" + kOn + "I" + kOff +
                               "NT\n");
  EXPECT_EQ(terminal.messages, kDone);
}

// Where the file ends, or damage stops the copy, inside a run: the run is
// closed before the closing quote or the message.
TEST(TextForms, RunsCutByTheEndOfTheFileOrARunaway) {
  // The code starts at 0x0F; the string's text at 0x16, the REM's at 0x14.
  Program string;
  string.lines = {Line(10, {S(kPrint, Str("AB\xC3\xC4XY"))})};
  Program rem;
  rem.lines = {Line(10, {Text(kRem, "AB\xC3\xC4XY")})};
  struct Case {
    Bytes file;
    std::string plain;
    std::string terminal;
  };
  const Case cases[] = {
      {CutInsideTheCode(string.Build(), 0x1A),
       "10 PRINT \"AB{inv}CD{inv}\"***Unexpected end of file. (001A)\n",
       "10 PRINT \"AB" + kOn + "CD" + kOff + "\"***Unexpected end of file. (001A)\n"},
      {CutInsideTheCode(rem.Build(), 0x18), "10 REM AB{inv}CD{inv}***Unexpected end of file. (0018)\n",
       "10 REM AB" + kOn + "CD" + kOff + "***Unexpected end of file. (0018)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    ToolResult plain = RunOn(c.file, {"-short", "-utf8"});
    EXPECT_EQ(plain.out, c.plain);
    EXPECT_EQ(WithoutBanner(plain.err), kDamaged);
    ToolResult terminal = RunOn(c.file, {"-short", "-ansi"});
    EXPECT_EQ(terminal.out, c.terminal);
  }

  // The copy stops after 256 bytes, two of them in a run.
  Program runaway;
  runaway.lines = {
      Raw({10, 0, 0xFF, 0xFF, kRem}) + Ascii(std::string(254, 'X') + "\xC1\xC2\xC3") + Raw({0x9B}),
      Line(20, {S(kEnd)})};
  Listing l = ListShort(runaway, {"-utf8"});
  EXPECT_EQ(l.text, "10 REM " + std::string(254, 'X') + "{inv}AB{inv}");
  EXPECT_EQ(l.messages, std::string("Runaway in Rem/Data code!\n") + kDamaged);
  Listing t = ListShort(runaway, {"-ansi"});
  EXPECT_EQ(t.text, "10 REM " + std::string(254, 'X') + kOn + "AB" + kOff);
}

// Names may hold the four printable bytes that are no ASCII glyph; they are
// mapped in the program lines, the table dump and the repeat report.
TEST(TextForms, VariableNamesWhereverTheyArePrinted) {
  Program p;
  p.names = {"A`{", "A`{", "B}~"};
  p.values = {Scalar(0, "1"), Scalar(1, "2"), Scalar(2, "3")};
  p.lines = {Line(10, {S(kPrint, Var(0) + Op(kComma) + Var(1) + Op(kComma) + Var(2))})};
  ToolResult full = RunOn(p.Build(), {"-utf8"});
  EXPECT_EQ(full.status, 0);
  size_t from = full.out.find("Dupped varname");
  size_t to = full.out.find("\nImmediate code starts here:");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(full.out.substr(from, to - from),
            "Dupped varname: A♦♠\n"
            "Variable table:\n"
            "0001 SCALAR   (00) 00: 1 A♦♠\n"
            "0002 SCALAR   (00) 01: 2 VAR1\n"
            "0003 SCALAR   (00) 02: 3 B\U0001F8B0◀\n"
            "\n"
            "Main code starts here:\n"
            "10 PRINT A♦♠,VAR1,B\U0001F8B0◀\n");

  // BASIC XL prints names in its display form: mapped after the lower-casing.
  Program xl;
  xl.names = {"AB`"};
  xl.lines = {Line(10, {S(kPrint, Var(0))})};
  Listing l = ListShort(xl, {"-bxl", "-ansi"});
  EXPECT_EQ(l.text, "10 Print Ab♦\n");
}

TEST(TextForms, NoInverseClearsRemAndDataOnly) {
  Program p;
  p.lines = {
      Line(10, {Text(kRem, "\xC8\xC9 \xA0\x80")}),
      Line(20, {Text(kData, "\xA0")}),
      Line(30, {S(kPrint, Str("\xC8\xC9"))}),
  };
  Listing l = ListShort(p, {"-utf8", "-noinverse"});
  EXPECT_EQ(l.text,
            "10 REM HI  ♥\n"
            "20 DATA  \n"
            "30 PRINT \"{inv}HI{inv}\"\n");
}

// Every byte value in string constants, REM, DATA and syntax-error text, and
// in the name table (where bit 7 ends a name, so each inverse byte there is
// a one-letter name).
Program EveryByte() {
  std::string low, high;
  for (int b = 0; b < 0x80; ++b) low += Char(b);
  for (int b = 0x80; b < 0x100; ++b) {
    if (b != 0x9B) high += Char(b);
  }
  std::string printable;
  for (int b = 0x20; b < 0x7F; ++b) printable += Char(b);
  Program p;
  p.names = {printable, "A`{|}~", "A`{|}~"};
  for (int b = 0; b < 0x100; ++b) p.nameTableEnd.push_back(static_cast<uint8_t>(b));
  p.nameTableEnd.push_back(0);
  for (int n = 0; n < 131; ++n) p.values.push_back(Scalar(n, std::to_string(n)));
  for (int line = 0; line < 2; ++line) {
    Bytes operands = Var(line * 64);
    for (int n = line * 64 + 1; n < line * 64 + 64; ++n) operands = operands + Op(kComma) + Var(n);
    p.lines.push_back(Line(10 + line, {S(kPrint, operands)}));
  }
  int number = 20;
  for (const std::string& text : {low, high}) {
    p.lines.push_back(Line(number++, {S(kPrint, Str(text))}));
    p.lines.push_back(Line(number++, {Text(kRem, text)}));
    p.lines.push_back(Line(number++, {Text(kData, text)}));
    p.lines.push_back(Line(number++, {Text(kSyntaxError, text)}));
  }
  p.lines.push_back(Line(number, {S(kPrint, Raw({0x0F, 0x03, 0xC1, 0x9B, 0xC2}))}));
  p.immediate = {Line(32768, {S(kSave, Str("D:\xC1\xC2"))})};
  return p;
}

// The UTF-8 listings read back to the raw one, and the terminal form closes
// every ESC[7m on its line (the reader refuses a run open at a line end).
TEST(TextForms, EveryByteValueReadsBackToTheRawListing) {
  ScratchDir dir;
  dir.Write("p.bas", EveryByte().Build());
  const std::vector<std::vector<std::string>> runs = {
      {"p.bas"},         {"-short", "p.bas"}, {"-noinverse", "p.bas"}, {"-bxl", "-verbose", "p.bas"},
      {"-tbs", "p.bas"},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(CheckTextForms(args), "");
  }
}

}  // namespace
