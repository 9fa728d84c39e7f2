// The -list option over whole runs: it changes the program lines and
// nothing else, in every output mode, and damaged programs report exactly
// what they report without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing_fold.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kDone[] = "Done!\n";
const char kDamaged[] = "File may contain some errors!\nDone!\n";

enum { I, X };
const std::vector<std::string> kNames = {"I", "X"};

Bytes ForTo(const std::string& to) { return Var(I) + Op(kAssignNum) + Num("1") + Op(kTo) + Num(to); }

// 10 FOR I=1 TO 3, then the given lines.
std::vector<Bytes> InALoop(const std::vector<Bytes>& lines) {
  std::vector<Bytes> all = {Line(10, {S(kFor, ForTo("3"))})};
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

ToolResult RunOn(const Program& p, std::vector<std::string> options) {
  ScratchDir dir;
  dir.Write("p.bas", p.Build());
  options.push_back("p.bas");
  return RunTool(options);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Lets the main code run to STMCUR' = 0xFFFF, past the end of a cut file,
// while STARP' = STMTAB' keeps the header checks content.
Bytes WithEndlessMainCode(Bytes file) {
  file[10] = 0xFF;
  file[11] = 0xFF;
  file[12] = file[8];
  file[13] = file[9];
  return file;
}

TEST(ListForm, FullOutputChangesOnlyTheProgramLines) {
  Program p;
  p.names = kNames;
  p.values = {Scalar(I, "0.001"), Scalar(X, "8e-05")};
  p.lines = InALoop(
      {Line(20, {S(kImpliedLet, Var(X) + Op(kAssignNum) + Num("0.001"))}), Line(30, {S(kNext, Var(I))})});
  p.immediate = {Line(32768, {S(kPrint, Num("1e10"))})};
  ToolResult plain = RunOn(p, {"-tbs"});
  ToolResult list = RunOn(p, {"-tbs", "-list"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(list.status, 0);
  // The variable table keeps its own number form.
  ASSERT_NE(plain.out.find("0.001"), std::string::npos);
  ASSERT_NE(plain.out.find("8e-05"), std::string::npos);
  std::string expected = Replaced(plain.out, "10 FOR I=1 TO 3\n20 X=0.001\n30 NEXT I\n",
                                  "10 FOR I=1 TO 3\n20   X=1.0E-03\n30 NEXT I\n");
  expected = Replaced(expected, "32768 PRINT 1e+10\n", "32768 PRINT 1E+10\n");
  EXPECT_EQ(list.out, expected);
  EXPECT_EQ(list.err, plain.err);
}

TEST(ListForm, AtariOutputAndVerboseAnnotations) {
  Program p;
  p.names = {"I"};
  p.lines = InALoop({Line(20, {S(kPrint, Var(I))}), Line(30, {S(kNext, Var(I))})});

  ScratchDir dir;
  dir.Write("p.bas", p.Build());
  ToolResult atari = RunTool({"-atari", "-tbs", "-list", "p.bas", "out.lst"});
  EXPECT_EQ(atari.status, 0);
  EXPECT_EQ(dir.Read("out.lst"),
            "10 FOR I=1 TO 3\x9B"
            "20   PRINT I\x9B"
            "30 NEXT I\x9B");

  // The code starts at 0x10, after the header and the name table "I".
  Listing verbose = ListShort(p, {"-tbs", "-list", "-v"});
  EXPECT_EQ(verbose.text,
            "[O:00000010]10 [S:0010 E:0027][C:0014 E:0027]FOR I=1 TO 3\n"
            "[O:00000027]20 [S:0027 E:002E][C:002B E:002E]  PRINT I\n"
            "[O:0000002E]30 [S:002E E:0035][C:0032 E:0035]NEXT I\n");
  EXPECT_EQ(verbose.messages, kDone);
}

// Each damaged program lists its damage in the -list form and reports it
// exactly as without -list.
TEST(ListForm, DamagedLinesKeepTheirMessages) {
  struct Case {
    const char* what;
    const char* option;
    Bytes file;
    std::string listed;
    std::string messages;
  };
  auto program = [](const std::vector<Bytes>& lines) {
    Program p;
    p.names = {"I"};
    p.lines = lines;
    return p.Build();
  };
  // Line 20 starts at 0x27; cut three bytes into its number, the file ends at 0x30.
  Bytes cut = WithEndlessMainCode(program(InALoop({Line(20, {S(kPrint, Num("0.001"))})})));
  cut.resize(0x30);
  const std::vector<Case> cases = {
      {"statement end at its token", "-tbs", program(InALoop({Raw({0x14, 0x00, 0x06, 0x04, 0x15, 0x16})})),
       "10 FOR I=1 TO 3\n20 ***Command size problem!\n", kDamaged},
      {"line past the range", "-tbs", program(InALoop({Raw({0x14, 0x00, 0xFF, 0x06, 0x15, 0x16})})),
       "10 FOR I=1 TO 3\n20 ***Line size mismatch. (0126-002D)\n", kDamaged},
      {"unknown statement", "-tbs", program(InALoop({Line(20, {S(0x6F, Num("0.001"))})})),
       "10 FOR I=1 TO 3\n20   COM6F 1.0E-03\n", std::string("Unknown command 6F!!!\n") + kDamaged},
      {"unknown operand", "-tbs", program(InALoop({Line(20, {S(kPrint, Op(0x6E) + Op(kNot) + Var(I))})})),
       "10 FOR I=1 TO 3\n20   PRINT UNKOP6ENOT I\n", std::string("Unknown operand 6E!!!\n") + kDamaged},
      {"number cut by the end of the file", "-tbs", cut,
       "10 FOR I=1 TO 3\n20   PRINT ***Unexpected end of file. (0030)\n", kDamaged},
      {"unknown extension", "-bxl", program({Line(10, {S(0x5A, Raw({0x1F}) + Num("0.001"))})}),
       "10 Extend?1f 1.0E-03\n",
       "File may contain some errors!\nhint: it lists without damage as Turbo Basic: -tbs, or -auto to find "
       "the "
       "dialect\nDone!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("p.bas", c.file);
    ToolResult plain = RunTool({"-short", c.option, "p.bas"});
    ToolResult list = RunTool({"-short", c.option, "-list", "p.bas"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, c.listed);
    EXPECT_EQ(WithoutBanner(list.err), c.messages);
    EXPECT_EQ(list.err, plain.err);
  }
}

// The "***" messages of a listing, each from its start to the end of its line.
std::vector<std::string> DamageMessages(const std::string& listing) {
  std::vector<std::string> messages;
  for (size_t at = listing.find("***"); at != std::string::npos; at = listing.find("***", at + 1)) {
    messages.push_back(listing.substr(at, listing.find('\n', at) - at));
  }
  return messages;
}

// A program with blocks, the Turbo Basic spellings and numbers in exponent
// form, cut at every length and with damaged bytes everywhere: -list ends
// each run as the default form does, with the same messages. A cut program
// also lists the same tokens; a damaged byte can put nibbles above 9 into
// a number's digits, which only the -list form shows as they are.
TEST(ListForm, DamageSweepEndsEveryRunAsWithoutIt) {
  enum { kWhile = 0x3E, kWend = 0x3F, kDashes = 0x54 };
  Program p;
  p.names = kNames;
  p.lines = {
      Line(10, {S(kFor, ForTo("3")), S(kImpliedLet, Var(X) + Op(kAssignNum) + Op(kNot) + Var(I))}),
      Line(20, {S(kWhile, Var(X) + Op(kLess) + Num("1e-05")),
                S(kPrint, Str("A\x1B") + Op(kComma) + HexNum("10"))}),
      RawLine(30, {S(kDashes)}),
      Line(40, {S(kWend), Text(kSyntaxError, "PRNT X")}),
      Line(50, {S(kNext, Var(I)), Text(kRem, "END")}),
  };
  const Bytes whole = WithEndlessMainCode(p.Build());
  const int values[] = {0x00, 0x03, 0x0E, 0x14, 0x1B, 0x16, 0x37, 0x54, 0x9B, 0xFF};
  std::vector<Bytes> files;
  for (size_t length = 16; length <= whole.size(); ++length)
    files.push_back(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
  const size_t cuts = files.size();
  for (size_t at = 16; at < whole.size(); ++at) {
    for (int value : values) {
      files.push_back(whole);
      files.back()[at] = static_cast<uint8_t>(value);
    }
  }
  for (const char* dialect : {"-tbs", "-short", "-bxl"}) {
    SCOPED_TRACE(dialect);
    ScratchDir dir;
    for (size_t n = 0; n < files.size(); ++n) {
      SCOPED_TRACE(n);
      dir.Write("p.bas", files[n]);
      ToolResult plain = RunTool({"-short", dialect, "p.bas"});
      ToolResult list = RunTool({"-short", dialect, "-list", "p.bas"});
      ASSERT_EQ(list.status, plain.status);
      ASSERT_EQ(list.err, plain.err);
      ASSERT_EQ(DamageMessages(list.out), DamageMessages(plain.out)) << list.out;
      if (n < cuts) {
        ASSERT_EQ(FoldListing(list.out), FoldListing(plain.out)) << plain.out << "\n" << list.out;
      }
    }
  }
}

}  // namespace
