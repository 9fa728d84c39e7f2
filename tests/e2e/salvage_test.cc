// "-salvage": both header checks report and the run goes on, reading every
// range as far as the file goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/samples.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// ThreeLinesProgram(): the name table "A" at 0x0E, one scalar at 0x10,
// and from STMTAB' 0x18 the lines 10 (0x18-0x1E), 20 (0x1F-0x28) and 30
// (0x29-0x2E); no immediate-mode line, so STARP' is 0x2F.
const std::string kThreeLines = "10 PRINT A\n20 PRINT \"HI\"\n30 END \n";
const size_t kThreeLinesSize = 0x2F;
const size_t kThreeLinesEnds[] = {0x1F, 0x29, 0x2F};

std::string EndOfFile(size_t at) {
  char text[48];
  snprintf(text, sizeof text, "***Unexpected end of file. (%04zX)\n", at);
  return text;
}

ToolResult RunOn(const Bytes& file, std::vector<std::string> options) {
  ScratchDir dir;
  dir.Write("p.bas", file);
  options.push_back("p.bas");
  return RunTool(options);
}

const std::string kCutShort =
    "File Length Incorrect!\n"
    "File may contain some errors!\n"
    "Done!\n";

}  // namespace

TEST(SalvageRun, ListsWhatACutFileHolds) {
  struct Case {
    const char* what;
    Bytes file;
    std::string listing;
  };
  const Bytes whole = ThreeLinesProgram().Build();
  ASSERT_EQ(whole.size(), kThreeLinesSize);
  const Case cases[] = {
      {"cut between two lines", Cut(whole, 0x29), "10 PRINT A\n20 PRINT \"HI\"\n" + EndOfFile(0x29)},
      // The string's length byte is at 0x25 and its H at 0x26.
      {"cut inside a string", Cut(whole, 0x27), "10 PRINT A\n20 PRINT \"H\"" + EndOfFile(0x27)},
      {"cut inside a line's header", Cut(whole, 0x1A), EndOfFile(0x1A)},
      // The variable table and the code both end at the cut.
      {"cut inside the value table", Cut(whole, 0x14), EndOfFile(0x14) + EndOfFile(0x14)},
      {"the header alone", Cut(whole, 14), EndOfFile(0x0E) + EndOfFile(0x0E)},
      // All seven words read as 0: every table at 0x0E, one byte of names.
      {"an empty file", {}, EndOfFile(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolResult r = RunOn(c.file, {"-short", "-salvage"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.listing);
    EXPECT_EQ(WithoutBanner(r.err), kCutShort);
  }
}

// In full output each cut range reports the end of the file in its place.
TEST(SalvageRun, FullOutputOfAFileCutInItsValueTable) {
  ToolResult r = RunOn(Cut(ThreeLinesProgram().Build(), 0x14), {"-salvage"});
  EXPECT_EQ(r.status, 0);
  const std::string stages = r.out.substr(r.out.find("Variable table:"));
  EXPECT_EQ(stages,
            "Variable table:\n"
            "\n" +
                EndOfFile(0x14) + "Main code starts here:\n" + EndOfFile(0x14) +
                "\n"
                "Immediate code starts here:\n"
                "\n");
  EXPECT_NE(r.out.find("File len difference              : FFFFFFE5\n"), std::string::npos);
  EXPECT_EQ(WithoutBanner(r.err), kCutShort);
}

// A value table that is not a whole number of entries: its first NV
// entries are read and the remainder is ignored.
TEST(SalvageRun, VariableTableWithARemainder) {
  Program p = ThreeLinesProgram();
  p.values.push_back(Raw({0x00, 0x01, 0x40, 0x02}));
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "short");
    std::vector<std::string> options = {"-salvage"};
    if (!full) options.push_back("-short");
    ToolResult r = RunOn(p.Build(), options);
    EXPECT_EQ(r.status, 0);
    if (full) {
      EXPECT_NE(r.out.find("Number of Variables      (NV)    : 0001\n"), std::string::npos);
      EXPECT_NE(
          r.out.find("Variable table:\n0001 SCALAR   (00) 00: 1 A\n\nMain code starts here:\n" + kThreeLines),
          std::string::npos);
    } else {
      EXPECT_EQ(r.out, kThreeLines);
    }
    EXPECT_EQ(WithoutBanner(r.err),
              "Variable Table Length Mismatch!\n"
              "File may contain some errors!\n"
              "Done!\n");
  }
  // Without -salvage the same file is refused.
  ToolResult refused = RunOn(p.Build(), {"-short"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(WithoutBanner(refused.err),
            "Variable Table Length Mismatch!\nhint: -salvage lists what the file holds\n");
}

TEST(SalvageRun, BothChecksReport) {
  Program p = ThreeLinesProgram();
  p.values.push_back(Raw({0x00, 0x01, 0x40, 0x02}));
  Bytes file = p.Build();
  ToolResult r = RunOn(Cut(file, 0x2D), {"-short", "-salvage"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "10 PRINT A\n20 PRINT \"HI\"\n" + EndOfFile(0x2D));
  EXPECT_EQ(WithoutBanner(r.err), "Variable Table Length Mismatch!\n" + kCutShort);
}

// A name table whose end word lies below its start wraps to 0xFFFF bytes:
// it is read to the end of the file and no further.
TEST(SalvageRun, WrappedNameTableEndsAtTheEndOfTheFile) {
  Bytes file = ThreeLinesProgram().Build();
  file[4] = 0xFE;  // VNTE = 0x06FE, two below VNT
  file[5] = 0x06;
  ToolResult r = RunOn(file, {"-short", "-salvage"});
  EXPECT_EQ(r.status, 0);
  // The bytes after "A" hold one more complete name, empty up to its first
  // zero byte, so variable 1 has none.
  EXPECT_EQ(r.out, EndOfFile(kThreeLinesSize) + kThreeLines);
  EXPECT_EQ(WithoutBanner(r.err), "File may contain some errors!\nDone!\n");
}

// A file that adds up lists under -salvage exactly as without it.
TEST(SalvageRun, IntactFileListsAsWithoutIt) {
  Program p = ThreeLinesProgram();
  p.immediate = {Line(32768, {S(kSave, Str("D:P"))})};
  for (const char* mode : {"-short", "-atari", "-verbose"}) {
    SCOPED_TRACE(mode);
    ToolResult plain = RunOn(p.Build(), {mode});
    ToolResult salvaged = RunOn(p.Build(), {mode, "-salvage"});
    EXPECT_EQ(salvaged.status, 0);
    EXPECT_EQ(salvaged.out, plain.out);
    EXPECT_EQ(salvaged.err, plain.err);
  }
}

// Cut at every length: each run completes, lists every line that lies
// wholly in the file as the whole file lists it, and reports the cut where
// the file ends. (A line cut short lists as far as it goes; a cut string
// gets its closing quote, as the table above shows.)
TEST(SalvageRun, CutAtEveryLength) {
  const Bytes whole = ThreeLinesProgram().Build();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = kThreeLines.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(kThreeLines.substr(at, end + 1 - at));
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    ToolResult r = RunOn(Cut(whole, size), {"-short", "-salvage"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.substr(r.err.size() < 6 ? 0 : r.err.size() - 6), "Done!\n");
    EXPECT_NE(r.err.find("File may contain some errors!\n"), std::string::npos);
    size_t held = 0;
    for (size_t end : kThreeLinesEnds) held += end <= size ? 1 : 0;
    std::string expected;
    for (size_t i = 0; i < held; ++i) expected += lines[i];
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    size_t report = r.out.find("***");
    ASSERT_NE(report, std::string::npos);
    EXPECT_GE(report, expected.size());
    EXPECT_NE(r.out.find(EndOfFile(size)), std::string::npos);
  }
}
