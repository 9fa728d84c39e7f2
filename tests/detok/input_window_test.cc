// Lines read through the window over the input held in memory against the
// same lines read through the handle, whose window is refilled from the
// stream: every case, in every option set, gives the same streams, listing
// file and status. A line is read without checks only with room after it,
// so each case stands before enough ordinary lines, and again near the end
// of a cut file, where every read is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// Ordinary lines. The constant's last byte, 0x25, is also the token "+":
// read one byte short, it would show, as nothing else in the line is
// damaged by it.
std::vector<Bytes> Filler(int first, int count = 40) {
  std::vector<Bytes> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(
        Line(first + i,
             {S(kPrint, Var(0) + Op(kSemicolon) + Num("1.23456725") + Op(kComma) + Str("OK")), S(kEnd)}));
  }
  return lines;
}

std::string Inverse(const std::string& text) {
  std::string out;
  for (char c : text) out += static_cast<char>(c | 0x80);
  return out;
}

// A damaged line stops its range, so each stands last in a case of its own.
struct Case {
  const char* name;
  std::vector<Bytes> lines;  // the first lines of the main code and of bank 2
  // The last line of the main code, after ordinary lines; the immediate
  // code after it is long enough that the line lies well inside the file.
  Bytes last = {};
  bool extended = false;
  Bytes firstImmediate = {};  // before the long immediate code
};

Program Build(const Case& c) {
  Program p;
  p.names = {"A", "B$", std::string(250, 'L'), "X(", "N\x01"};
  p.values = {Scalar(0, "1"), StringVar(0x81, 1, 0, 3, 8), Scalar(2, "0"), ArrayVar(0x41, 3, 0, 4, 0),
              Scalar(4, "0")};
  p.lines = c.lines;
  for (const Bytes& line : Filler(1000)) p.lines.push_back(line);
  p.immediate = {Line(32768, {S(kSave, Str("D:X"))})};
  if (!c.last.empty()) {
    p.lines.push_back(c.last);
    p.immediate = Filler(3000, 30);
    if (!c.firstImmediate.empty()) p.immediate.insert(p.immediate.begin(), c.firstImmediate);
  }
  p.extended = c.extended;
  if (c.extended) p.banks = {Filler(2000), {}, c.lines};
  return p;
}

Bytes WithByte(Bytes line, size_t at, int value) {
  line[at] = static_cast<uint8_t>(value);
  return line;
}

std::vector<Case> Cases() {
  const Bytes names = [] {
    Bytes b;
    for (int i = 0; i < 120; ++i) b = b + Var(2) + Op(kPlus);
    return b + Var(2);
  }();
  const Bytes longNames = Line(10, {S(kImpliedLet, Var(2) + Op(kAssignNum) + names)});
  const Bytes oneStatement = Line(10, {S(kPrint, Num("1")), S(kEnd)});  // 16 bytes
  const Bytes printOne = Line(10, {S(kPrint, Num("1"))});               // 13 bytes
  // 22 bytes, so that its length byte is the end-of-line token.
  auto tokenShaped = [](int number) {
    return Line(number, {S(kPrint, Num("1") + Op(kComma) + Num("2") + Op(kSemicolon))});
  };
  return {
      {"every kind of token",
       {Line(10, {S(kPrint, Var(0) + Op(kSemicolon) + Num("3.14159265") + Op(kComma) + HexNum("53279") +
                                Op(kComma) + Num("1E-20") + Op(kComma) + Num("0") + Op(kComma) +
                                Num("-123456789")),
                  S(kImpliedLet, Var(1) + Op(kAssignStr) + Str("SAY \"HI\" " + Inverse("NOW"))),
                  S(kPoke, Num("710") + Op(kComma) + Op(kPeekFn) + Num("20") + Op(kCloseParen))}),
        Line(20, {Text(kRem, "A REMARK " + Inverse("IN INVERSE") + " {}`~")}),
        Line(30, {Text(kData, "1,2," + Inverse("X"))}), Line(40, {Text(kSyntaxError, "PRINT \"UNFINISHED")}),
        Line(50, {S(kDim, Var(3) + Op(kDimParen) + Num("4") + Op(kCloseParen)), S(kEnd)}),
        Line(60, {S(kPrint, Var(4))}), RawLine(70, {S(kPrint, Num("1"))})}},
      {"a constant that runs over its statement's end",
       {RawLine(10, {S(kPrint, Raw({0x0E, 0x40, 0x01})), S(kGoto, Raw({0x22, 0x33, 0x00, 0x00, 0x16}))}),
        RawLine(20, {S(kPrint, Var(0) + Raw({0x0E, 0x40}))})}},
      {"strings ended early, cut, long and empty",
       {Line(10, {S(kPrint, Raw({0x0F, 0x05, 'A', 'B', 0x9B, 0x25, 0x80}) + Op(kComma) + Str(""))}),
        Line(20, {S(kPrint, Str(std::string(200, '"')))}),
        Line(30, {S(kPrint, Raw({0x0F, 0xFF, 'Z', 0x16}))})}},
      {"a REM without its end", {RawLine(10, {S(kRem, Ascii(std::string(240, 'R')))})}},
      {"a REM ended by the next line's bytes", {Line(10, {S(kRem, Ascii(std::string(200, 'Q')))})}},
      {"an unknown statement", {Line(10, {S(0x70, Num("1"))})}},
      {"an unknown operand", {Line(10, {S(kPrint, Op(0x7F) + Num("2"))})}},
      {"extension statements",
       {Line(10, {S(0x5A, Raw({0x10}) + Num("3"))}), Line(20, {S(0x5A, Raw({0xEE}))})}},
      {"a statement that ends before it begins", {WithByte(oneStatement, 3, 4)}},
      // Reaching into the next line, whose first bytes read as the tokens
      // ",", "+" and end of line: decoded on, the statement would show.
      {"a statement that ends past its line", {WithByte(printOne, 3, 16), tokenShaped(0x2512)}},
      // Over the next line's first bytes, which read as an END statement
      // of one end-of-line token.
      {"a last line that ends past the code", {}, WithByte(oneStatement, 2, 19), false, tokenShaped(0x1513)},
      {"lines whose names outgrow the room", {longNames, longNames, longNames, longNames}},
      {"hidden lines of extended memory",
       {Line(0x8000, {S(kPrint, Num("1"))}), Line(10, {S(kPrint, Num("2"))})},
       {},
       true},
      {"a hidden line too short to skip",
       {Raw({0x00, 0x80, 0x02}), Line(10, {S(kPrint, Num("2"))})},
       {},
       true},
  };
}

const std::vector<std::vector<std::string>> kOptionSets = {
    {},        {"-short"}, {"-atari"},        {"-tbs"},          {"-bxl"},
    {"-bxe"},  {"-list"},  {"-bxl", "-list"}, {"-tbs", "-list"}, {"-noinverse"},
    {"-utf8"}, {"-ansi"},  {"-bxe", "-ansi"}, {"-verbose"},
};

}  // namespace

TEST(InputWindow, HeldAndHandleListAlikeInEveryOptionSet) {
  ScratchDir dir;
  for (const Case& c : Cases()) {
    dir.Write("p.bas", Build(c).Build());
    for (const std::vector<std::string>& options : kOptionSets) {
      std::vector<std::string> args = options;
      args.push_back("p.bas");
      args.push_back("out.lst");
      std::string shown;
      for (const std::string& o : options) shown += o + " ";
      SCOPED_TRACE(std::string(c.name) + ", options: " + shown);
      EXPECT_EQ(DifferenceThroughBothStreams(args, dir), "");
    }
  }
}

// Cut inside the last bank, the file still passes its header check, and
// the lines near its end read up to it and past it.
TEST(InputWindow, HeldAndHandleListAlikeNearTheEndOfACutFile) {
  ScratchDir dir;
  Case c = Cases()[0];
  c.extended = true;
  c.lines.push_back(Line(80, {S(kPrint, Str(std::string(240, 'S')))}));
  c.lines.push_back(Line(90, {Text(kRem, std::string(230, 'T'))}));
  // A string constant as far from its line's start as the format allows,
  // claiming the most characters: the furthest any line reads, here into
  // the lines after it.
  c.lines.push_back(RawLine(95, {S(kPrint, Str(std::string(240, 'U')) + Op(kComma) + Raw({0x0F, 0xFF}))}));
  for (const Bytes& line : Filler(100, 8)) c.lines.push_back(line);
  const Bytes whole = Build(c).Build();
  for (size_t cut = 0; cut <= 700; ++cut) {
    dir.Write("p.bas", Bytes(whole.begin(), whole.end() - static_cast<long>(cut)));
    SCOPED_TRACE(std::to_string(cut) + " bytes cut");
    EXPECT_EQ(DifferenceThroughBothStreams({"-bxe", "-short", "p.bas", "out.lst"}, dir), "");
  }
}

// Through its handle a program is read in pieces of many kilobytes: lines
// of every length from 8 to 250 bytes put the end of a piece at every place
// of a line, in the main code and in a bank.
TEST(InputWindow, HeldAndHandleListAlikeAcrossTheStreamsPieces) {
  ScratchDir dir;
  Program p;
  p.names = {"A$"};
  p.extended = true;
  std::vector<Bytes> bank;
  for (int i = 0; i < 600; ++i) {
    // The string's characters; the line is 10 bytes more.
    const std::string text(static_cast<size_t>(i % 241), 'x');
    (i < 300 ? p.lines : bank).push_back(Line(i, {S(kImpliedLet, Var(0) + Op(kAssignStr) + Str(text))}));
  }
  for (const Bytes& line : Filler(1000, 200)) p.lines.push_back(line);
  p.banks = {bank, {}, {}, {}};
  dir.Write("p.bas", p.Build());
  Observed listed = RunToolIntoListing({"-bxe", "-short", "p.bas", "out.lst"}, dir);
  ASSERT_EQ(listed.result.err, std::string(kLongBanner) + "Done!\n");
  ASSERT_EQ(std::count(listed.listing.begin(), listed.listing.end(), '\n'), 800);
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"-bxe"}, {"-bxe", "-short", "-utf8"}, {"-bxe", "-verbose"}}) {
    std::vector<std::string> args = options;
    args.push_back("p.bas");
    args.push_back("out.lst");
    SCOPED_TRACE(options.back());
    EXPECT_EQ(DifferenceThroughBothStreams(args, dir), "");
  }
}
