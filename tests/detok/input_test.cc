// The end of the input inside a range: cut and damaged programs must end
// their range with a message, never loop on a read that stays in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/banner.h"
#include "detok/input_window.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kDamaged[] = "File may contain some errors!\nDone!\n";

ToolResult RunOn(const Bytes& file, std::vector<std::string> options) {
  ScratchDir dir;
  dir.Write("p.bas", file);
  options.push_back("p.bas");
  return RunTool(options);
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string EndOfFileAt(size_t position) {
  char text[64];
  snprintf(text, sizeof text, "***Unexpected end of file. (%04lX)\n", static_cast<unsigned long>(position));
  return text;
}

// Lets the main code run to STMCUR' = 0xF90D, far past the end of any of
// these files, while STARP' = STMTAB' keeps the header checks content.
Bytes WithEndlessMainCode(Bytes file) {
  file[10] = 0xFF;
  file[11] = 0xFF;
  file[12] = file[8];
  file[13] = file[9];
  return file;
}

const int kCodeStart = 16;  // 14 header bytes, then "A" and the closing byte of the name table

std::vector<Bytes> SampleLines(const std::string& option) {
  std::vector<Bytes> lines = {
      Line(10, {Text(kRem, "HELLO")}),
      Line(20, {S(kPrint, Str("A\"B") + Op(kSemicolon) + Num("3.5")),
                S(kImpliedLet, Var(0) + Op(kAssignNum) + Num("1"))}),
      Line(30, {Text(kData, "1,2")}),
      Line(40, {Text(kSyntaxError, "PRIMT")}),
  };
  if (option != "-short") lines.push_back(Line(45, {S(kPoke, HexNum("53279") + Op(kComma) + Num("0"))}));
  if (option == "-bxl") lines.push_back(Line(47, {S(0x5A, Raw({0x12}) + Var(0))}));
  lines.push_back(Line(50, {S(kGoto, Num("10"))}));
  return lines;
}

Program Sample(const std::string& option) {
  Program p;
  p.names = {"A"};
  p.lines = SampleLines(option);
  return p;
}

TEST(EndOfInput, MainCodePastTheEndOfTheFile) {
  Program p;
  p.lines = {Raw({0x0A, 0x00, 0x0A, 0x0A, 0x20, 0x0F, 0x02, 0x48, 0x49, 0x16})};
  ToolResult r = RunOn(WithEndlessMainCode(p.Build()), {"-short"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "10 PRINT \"HI\"\n***Unexpected end of file. (0019)\n");
  EXPECT_EQ(WithoutBanner(r.err), kDamaged);
}

TEST(EndOfInput, BankPastTheEndOfTheFile) {
  Program p;
  p.extended = true;  // no banks: they are appended by hand
  Bytes file = p.Build() + Raw({0x40, 0x40}) + Line(100, {S(kEnd)});
  ToolResult r = RunOn(file, {"-short", "-bxe"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "100 End \n***Unexpected end of file. (0017)\n");
  EXPECT_EQ(WithoutBanner(r.err), std::string("Bank end too low! 0000\n") + kDamaged);

  // A hidden line that skips past the end: the read after it finds nothing.
  Bytes skipping = p.Build() + Raw({0x40, 0x40}) + Raw({0x00, 0x80, 0x30});
  ToolResult s = RunOn(skipping, {"-short", "-bxe"});
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.out, "\n***Unexpected end of file. (0041)\n");
  EXPECT_EQ(WithoutBanner(s.err), std::string("Bank end too low! 0000\n") + kDamaged);
}

// Every cut of the code, in every decoder, ends the range with the message
// at the cut.
TEST(EndOfInput, ProgramCutAtEveryLength) {
  for (const std::string option : {"-short", "-tbs", "-bxl", "-bxe"}) {
    SCOPED_TRACE(option);
    Bytes whole = WithEndlessMainCode(Sample(option).Build());
    for (size_t length = 0; length <= whole.size(); ++length) {
      SCOPED_TRACE(length);
      ToolResult r =
          RunOn(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)), {"-short", option});
      if (length < static_cast<size_t>(kCodeStart)) {
        EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
        continue;
      }
      ASSERT_EQ(r.status, 0);
      ASSERT_TRUE(EndsWith(r.out, EndOfFileAt(length))) << r.out;
      ASSERT_EQ(WithoutBanner(r.err).find("Unknown"), std::string::npos) << r.err;
      ASSERT_TRUE(EndsWith(r.err, kDamaged)) << r.err;
    }
  }
}

TEST(EndOfInput, BankCutAtEveryLength) {
  Program p;
  p.names = {"A"};
  p.extended = true;
  p.lines = {Line(5, {S(kEnd)})};
  p.banks = {SampleLines("-bxe"), {}, {}, {}};
  Bytes whole = p.Build();
  const size_t bankCode = kCodeStart + 6 + 2;  // after line 5 and the bank end word
  size_t bankEnd = bankCode;
  for (const Bytes& line : p.banks[0]) bankEnd += line.size();

  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    ToolResult r = RunOn(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)), {"-short", "-bxe"});
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
    if (length >= bankCode && length < bankEnd) {
      ASSERT_EQ(r.status, 0);
      ASSERT_TRUE(EndsWith(r.out, EndOfFileAt(length))) << r.out;
      ASSERT_TRUE(EndsWith(r.err, std::string("Bank end too low! 0000\n") + kDamaged)) << r.err;
    }
  }
}

// Damaged length bytes and tokens anywhere in the code, the bank end words
// included: every run ends, and ends the way a run ends.
TEST(EndOfInput, DamagedBytesAnywhereInTheCode) {
  struct Subject {
    const char* option;
    Bytes file;
  };
  Program extended = Sample("-bxe");
  extended.extended = true;
  extended.banks = {SampleLines("-bxe"), {}, {Line(7, {S(kEnd)})}, {}};
  const std::vector<Subject> subjects = {
      {"-short", Sample("-short").Build()},
      {"-tbs", Sample("-tbs").Build()},
      {"-bxl", Sample("-bxl").Build()},
      {"-bxe", extended.Build()},
  };
  const int values[] = {0x00, 0x01, 0x02, 0x03, 0x05, 0x0F, 0x37, 0x7F, 0x80, 0x9B, 0xFF};
  for (const Subject& s : subjects) {
    SCOPED_TRACE(s.option);
    for (size_t at = kCodeStart; at < s.file.size(); ++at) {
      for (int value : values) {
        Bytes file = s.file;
        file[at] = static_cast<uint8_t>(value);
        ToolResult r = RunOn(file, {"-v", s.option});
        bool ended = (r.status == 0 && EndsWith(r.err, "Done!\n")) ||
                     (r.status == 1 && r.err.find("Done!") == std::string::npos);
        ASSERT_TRUE(ended) << "byte " << at << " set to " << value << ": status " << r.status << "\n"
                           << r.err;
      }
    }
  }
}

}  // namespace
