// The header step seen from outside: the relocated summary in full output,
// the two length checks and what a refused run leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// The hints after a refusal: for a file cut short, its size and the size
// its header gives; otherwise -salvage alone.
std::string CutShort(int holds, int takes) {
  return "File Length Incorrect!\nhint: the file holds " + std::to_string(holds) +
         " bytes, its header says the program takes " + std::to_string(takes) +
         "; -salvage lists what it holds\n";
}
const std::string kMismatch = "Variable Table Length Mismatch!\nhint: -salvage lists what the file holds\n";

// Feeds the tool small programs with chosen header pointers and compares exit status, standard
// output and standard error in full. A program comes from the builder or, where pointers must be
// set one by one, from seven raw little-endian words, and may then be cut or padded. Expected
// output is joined from the banner and source line, the summary and, if the run is accepted, the
// empty stages. The cases rest on one rule: each pointer moves down by VNT - LOMEM - 0x0E, modulo
// 0x10000; the value table is checked next and the file length last.
Bytes Words(std::initializer_list<unsigned> words) {
  Bytes out;
  for (unsigned w : words) out = out + Raw({static_cast<int>(w & 0xFF), static_cast<int>(w >> 8)});
  return out;
}

// An empty program (just the name table's closing byte) saved with its name
// table at `vnt`: 15 bytes, every table relocated to offset 0x0E or 0x0F.
Bytes EmptyProgram(uint16_t vnt) {
  // Only the pointers in the header depend on the address. After relocation the programs saved at
  // 0x0005, 0x0100 and 0xFFFF look the same, so they can share one expected summary.
  Program p;
  p.vntAddress = vnt;
  return p.Build();
}

// Cuts the program at the end or fills it up with 0xEE. With a bare 14-byte header the filler also
// stands in for the tables, which is enough where the run is refused before they are listed.
Bytes Resized(Bytes b, size_t size) {
  b.resize(size, 0xEE);
  return b;
}

// The summary lines with hand-worked values, in their order: VNT', VNTE',
// VNTL, VVT', VVTE, VVTL, NV, STMTAB', code length, STMCUR', immediate
// length, STARP', then (not for extended BASIC XE) file length and difference.
std::string Summary(const std::vector<std::string>& v) {
  // The labels are compared byte for byte, spelling and padding included, so they must change
  // together with the tool's own text.
  static const char* const kLabels[] = {
      "Start of Name Table      (VNT)   : ", "End of Name Table        (VNTE)  : ",
      "Lenght of Name Table     (VNTL)  : ", "Start of Variable Table  (VVT)   : ",
      "End of Variable Table    (VVTE)  : ", "Length of Variable Table (VVTL)  : ",
      "Number of Variables      (NV)    : ", "Start of Code            (STMTAB): ",
      "Length of Code                   : ", "Current command          (STMCUR): ",
      "Length of current command        : ", "First byte after program (STARP) : ",
      "Length of file                   : ", "File len difference              : ",
  };
  std::string text = "Constants & pointers:\n";
  // The number of values decides how many labels appear: 14 normally, 12 for extended BASIC XE,
  // which leaves out the last two. More than 14 would read past the labels.
  for (size_t i = 0; i < v.size(); ++i) text += kLabels[i] + v[i] + "\n";
  return text + "\n";
}

// Full output carries the long banner in the listing and the short one on standard error, hence
// the different banners in the checks below.
std::string FullHead(const std::string& source) {
  return std::string(kLongBanner) + "Input file: " + source + "\n\n";
}

// What follows the summary in a program without variables or lines.
const std::string kEmptyStages =
    "Variable table:\n"
    "\n"
    "Main code starts here:\n"
    "\n"
    "Immediate code starts here:\n"
    "\n";

}  // namespace

TEST(HeaderRun, SummaryOfARelocatedProgram) {
  // Saved with its name table at 0x0100: every pointer moves down by 0xF2.
  ScratchDir dir;
  dir.Write("prog.bas", EmptyProgram(0x0100));
  ToolResult r = RunTool({"prog.bas"});
  EXPECT_EQ(r.status, 0);
  // The text is spelled out here without Summary() or FullHead(), so this test also holds when
  // those helpers change. An empty variable table ends one byte before it starts: VVTE is 000E
  // while VVT' is 000F.
  EXPECT_EQ(r.out, std::string(kLongBanner) +
                       "Input file: prog.bas\n"
                       "\n"
                       "Constants & pointers:\n"
                       "Start of Name Table      (VNT)   : 000E\n"
                       "End of Name Table        (VNTE)  : 000E\n"
                       "Lenght of Name Table     (VNTL)  : 0001\n"
                       "Start of Variable Table  (VVT)   : 000F\n"
                       "End of Variable Table    (VVTE)  : 000E\n"
                       "Length of Variable Table (VVTL)  : 0000\n"
                       "Number of Variables      (NV)    : 0000\n"
                       "Start of Code            (STMTAB): 000F\n"
                       "Length of Code                   : 0000\n"
                       "Current command          (STMCUR): 000F\n"
                       "Length of current command        : 0000\n"
                       "First byte after program (STARP) : 000F\n"
                       "Length of file                   : 000F\n"
                       "File len difference              : 00000000\n"
                       "\n"
                       "Variable table:\n"
                       "\n"
                       "Main code starts here:\n"
                       "\n"
                       "Immediate code starts here:\n"
                       "\n");
  EXPECT_EQ(r.err, std::string(kShortBanner) + "Done!\n");
}

TEST(HeaderRun, RelocationAndLengthChecks) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> options;
    std::vector<std::string> summary;
    std::string message;  // on standard error after the banner; empty: the run goes on
  };
  const std::vector<std::string> empty15 = {"000E", "000E", "0001", "000F", "000E", "0000",
                                            "0000", "000F", "0000", "000F", "0000", "000F"};
  auto with = [](std::vector<std::string> v, const char* length, const char* difference) {
    v.push_back(length);
    v.push_back(difference);
    return v;
  };
  const Case cases[] = {
      {"saved where no relocation is needed",
       EmptyProgram(0x000E),
       {},
       with(empty15, "000F", "00000000"),
       ""},
      {"delta wraps below zero", EmptyProgram(0x0005), {}, with(empty15, "000F", "00000000"), ""},
      {"pointers wrap past 0xFFFF", EmptyProgram(0xFFFF), {}, with(empty15, "000F", "00000000"), ""},
      {"one byte short",
       Resized(EmptyProgram(0x0100), 14),
       {},
       with(empty15, "000E", "FFFFFFFF"),
       CutShort(14, 15)},
      {"surplus after the program",
       Resized(EmptyProgram(0x0100), 18),
       {},
       with(empty15, "0012", "00000003"),
       ""},
      {"file of more than 64 KB",
       Resized(EmptyProgram(0x0100), 0x10005),
       {},
       with(empty15, "10005", "0000FFF6"),
       ""},
      {"value table of 0x11 bytes",
       Resized(Words({0, 0x0E, 0x0E, 0x0F, 0x20, 0x20, 0x20}), 0x20),
       {},
       {"000E", "000E", "0001", "000F", "001F", "0011", "0002", "0020", "0000", "0020", "0000", "0020",
        "0020", "00000000"},
       kMismatch},
      {"table mismatch is checked before the file length",
       Words({0, 0x0E, 0x0E, 0x0F, 0x20, 0x20, 0x20}),
       {},
       {"000E", "000E", "0001", "000F", "001F", "0011", "0002", "0020", "0000", "0020", "0000", "0020",
        "000E", "FFFFFFEE"},
       kMismatch},
      {"name table end below its start",
       Words({0, 0x0E, 0x0C, 0x0E, 0x0E, 0x0E, 0x0E}),
       {},
       {"000E", "000C", "FFFF", "000E", "000D", "0000", "0000", "000E", "0000", "000E", "0000", "000E",
        "000E", "00000000"},
       ""},
      {"empty file: missing header bytes read as 0",
       {},
       {},
       {"000E", "000E", "0001", "000E", "000D", "0000", "0000", "000E", "0000", "000E", "0000", "000E",
        "0000", "FFFFFFF2"},
       "File Length Incorrect!\nhint: the file is empty\n"},
      {"LOMEM 0x01DD never marks extended banks",
       Resized(Words({0x01DD, 0x01EB, 0x01EB, 0x01EC, 0x01EC, 0x01EC, 0x01EC}), 15),
       {"-bxe"},
       {"01EB", "01EB", "0001", "01EC", "01EB", "0000", "0000", "01EC", "0000", "01EC", "0000", "01EC",
        "000F", "FFFFFE23"},
       CutShort(15, 0x01EC)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("prog.bas", c.file);
    std::vector<std::string> args = c.options;
    args.push_back("prog.bas");
    ToolResult r = RunTool(args);
    bool passes = c.message.empty();
    EXPECT_EQ(r.status, passes ? 0 : 1);
    EXPECT_EQ(r.out, FullHead("prog.bas") + Summary(c.summary) + (passes ? kEmptyStages : ""));
    EXPECT_EQ(r.err, std::string(kShortBanner) + (passes ? "Done!\n" : c.message));
  }
}

// LOMEM 0x00DD marks BASIC XE saved with its banks only under "-bxe"; the
// same file read as Atari BASIC relocates with LOMEM 0x00DD and is refused.
TEST(HeaderRun, ExtendedMarker) {
  ScratchDir dir;
  Program p;
  p.vntAddress = 0x0100;
  p.extended = true;
  p.banks = {{}, {}, {}, {}};  // four empty banks: 27 bytes in all
  dir.Write("prog.bxe", p.Build());

  ToolResult xe = RunTool({"-bxe", "prog.bxe"});
  EXPECT_EQ(xe.status, 0);
  EXPECT_EQ(xe.out, FullHead("prog.bxe") +
                        Summary({"000E", "000E", "0001", "000F", "000E", "0000", "0000", "000F", "0000",
                                 "000F", "0000", "000F"}) +
                        kEmptyStages +
                        "\nBank 0 code:\n\n"
                        "\nBank 1 code:\n\n"
                        "\nBank 2 code:\n\n"
                        "\nBank 3 code:\n\n");
  EXPECT_EQ(xe.err, std::string(kShortBanner) + "Done!\n");

  ToolResult atari = RunTool({"prog.bxe"});
  EXPECT_EQ(atari.status, 1);
  EXPECT_EQ(atari.out,
            FullHead("prog.bxe") + Summary({"00EB", "00EB", "0001", "00EC", "00EB", "0000", "0000", "00EC",
                                            "0000", "00EC", "0000", "00EC", "001B", "FFFFFF2F"}));
  EXPECT_EQ(atari.err, std::string(kShortBanner) + CutShort(27, 0xEC));

  // The file length is checked for extended files too, though not printed.
  p.banks = {};
  dir.Write("cut.bxe", Resized(p.Build(), 14));
  ToolResult cut = RunTool({"-bxe", "cut.bxe"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, FullHead("cut.bxe") + Summary({"000E", "000E", "0001", "000F", "000E", "0000", "0000",
                                                    "000F", "0000", "000F", "0000", "000F"}));
  EXPECT_EQ(cut.err, std::string(kShortBanner) + CutShort(14, 15));
}

// "-short" and "-atari" print no summary, but the checks still refuse.
TEST(HeaderRun, ChecksWithoutSummary) {
  struct Case {
    const char* option;
    const char* banner;
  };
  const Case modes[] = {{"-short", kLongBanner}, {"-atari", kShortBanner}};
  ScratchDir dir;
  dir.Write("short.bas", Resized(EmptyProgram(0x0100), 14));
  dir.Write("odd.bas", Resized(Words({0, 0x0E, 0x0E, 0x0F, 0x20, 0x20, 0x20}), 0x20));
  dir.Write("good.bas", EmptyProgram(0x0100));
  for (const Case& m : modes) {
    SCOPED_TRACE(m.option);
    ToolResult shortFile = RunTool({m.option, "short.bas"});
    EXPECT_EQ(shortFile.status, 1);
    EXPECT_EQ(shortFile.out, "");
    EXPECT_EQ(shortFile.err, std::string(m.banner) + CutShort(14, 15));

    ToolResult odd = RunTool({m.option, "odd.bas"});
    EXPECT_EQ(odd.status, 1);
    EXPECT_EQ(odd.out, "");
    EXPECT_EQ(odd.err, std::string(m.banner) + kMismatch);

    ToolResult good = RunTool({m.option, "good.bas"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "");
    EXPECT_EQ(good.err, std::string(m.banner) + "Done!\n");
  }
}

// A refused run leaves in its listing file exactly what was written before
// the refusal: in full output the banner, the source path and the summary.
TEST(HeaderRun, RefusedRunLeavesWhatWasWritten) {
  struct Case {
    const char* option;
    const char* banner;
    std::string listing;
  };
  const Case cases[] = {
      {"-verbose", kShortBanner,
       FullHead("prog.bas") + Summary({"000E", "000E", "0001", "000F", "000E", "0000", "0000", "000F", "0000",
                                       "000F", "0000", "000F", "000E", "FFFFFFFF"})},
      {"-short", kLongBanner, ""},
      {"-atari", kShortBanner, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ScratchDir dir;
    dir.Write("prog.bas", Resized(EmptyProgram(0x0100), 14));
    dir.Write("out.lst", std::string("an older listing"));
    ToolResult r = RunTool({c.option, "prog.bas", "out.lst"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.banner) + CutShort(14, 15));
    EXPECT_EQ(dir.Read("out.lst"), c.listing);
  }
}
