// "-auto": the dialect is found by decoding the program in each one, reported
// after the banner, and the program is then listed as with that dialect's
// option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tab_fields.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

ToolResult RunOn(const Bytes& file, std::vector<std::string> options) {
  ScratchDir dir;
  dir.Write("p.bas", file);
  options.push_back("p.bas");
  return RunTool(options);
}

Bytes Lines(const std::vector<Bytes>& lines) {
  Program p;
  p.lines = lines;
  return p.Build();
}

// A line whose only statement ends on its own end byte.
const Bytes kDamagedLine = Raw({0x0A, 0x00, 0x04, 0x03});

const std::string kDone = "Done!\n";
const std::string kErrorsDone = "File may contain some errors!\nDone!\n";

struct Case {
  const char* what;
  Bytes file;
  std::vector<std::string> options;  // besides -short and -auto
  const char* dialect;               // as reported; null when nothing is detected
  const char* option;                // the dialect option it lists as
  std::string listing;
  std::string messages;  // after the banner and the dialect line
  int status;
};

}  // namespace

TEST(AutoRun, ChoosesTheDialectAndListsAsItsOption) {
  Program extended;
  extended.extended = true;
  extended.lines = {Line(10, {S(kPrint, Num("1"))})};
  extended.banks = {{Line(20, {S(kEnd)})}, {}, {}, {}};
  // 10 ENDIF, 20 WEND, 30 PRINT 1 from 0x0F, 0x15 and 0x1B; cut in the
  // number, whose token is at 0x20.
  Bytes cutTurbo = Lines({Line(10, {S(0x41)}), Line(20, {S(0x3F)}), Line(30, {S(kPrint, Num("1"))})});
  cutTurbo.resize(0x20);

  const Case cases[] = {
      {"only Atari BASIC tokens",
       Lines({Line(10, {S(kPrint, Str("HI"))}), Line(20, {S(kEnd)})}),
       {},
       "Atari Basic",
       nullptr,
       "10 PRINT \"HI\"\n20 END \n",
       kDone,
       0},
      {"no lines at all", Lines({}), {}, "Atari Basic", nullptr, "", kDone, 0},
      // 0x41 alone: Turbo Basic's ENDIF, BASIC XL's and XE's RPUT (which needs
      // operands), unknown in Atari BASIC.
      {"a Turbo Basic statement",
       Lines({Line(10, {S(0x41)})}),
       {},
       "Turbo Basic",
       "-tbs",
       "10 ENDIF \n",
       kDone,
       0},
      // 0x3D alone: BASIC XL's ENDIF, Turbo Basic's UNTIL without its
      // condition; BASIC XE lists it alike, so BASIC XL is taken.
      {"a BASIC XL statement", Lines({Line(10, {S(0x3D)})}), {}, "Basic XL", "-bxl", "10 Endif \n", kDone, 0},
      // 0x60 alone: BASIC XE's HITCLR, Turbo Basic's CLS (with or without
      // operands), beyond BASIC XL's statements.
      {"a BASIC XE statement",
       Lines({Line(10, {S(0x60)})}),
       {},
       "Basic XE",
       "-bxe",
       "10 Hitclr \n",
       kDone,
       0},
      {"extended-memory banks", extended.Build(), {}, "Basic XE", "-bxe", "10 Print 1\n20 End \n", kDone, 0},
      // 0x65 is beyond every table: Turbo Basic meets one problem, as do
      // BASIC XL and XE, which read 0x41 less plausibly; Atari BASIC two.
      {"clean in no dialect",
       Lines({Line(10, {S(0x41)}), Line(20, {S(0x65)})}),
       {},
       "Turbo Basic",
       "-tbs",
       "10 ENDIF \n20 COM65 \n",
       "Unknown command 65!!!\n" + kErrorsDone,
       0},
      {"damaged alike in every dialect",
       Lines({kDamagedLine}),
       {},
       "Atari Basic",
       nullptr,
       "10 ***Command size problem!\n",
       kErrorsDone,
       0},
      // The listing stops at the damaged line; the line after it still
      // tells the dialect, where the listings differ: "5 Print 1".
      {"evidence after a damaged line",
       Lines({Line(5, {S(kPrint, Num("1"))}), kDamagedLine, Line(20, {S(0x3D)})}),
       {},
       "Basic XL",
       "-bxl",
       "5 Print 1\n10 ***Command size problem!\n",
       kErrorsDone,
       0},
      // Where they do not, every dialect lists the program the same bytes,
      // and the first is taken, though the line after the damage reads
      // best as BASIC XL (0x3D: its ENDIF) or as Turbo Basic (0x41: its
      // ENDIF).
      {"the same listing in every dialect, BASIC XL's evidence after it",
       Lines({kDamagedLine, Line(20, {S(0x3D)})}),
       {},
       "Atari Basic",
       nullptr,
       "10 ***Command size problem!\n",
       kErrorsDone,
       0},
      {"the same listing in every dialect, Turbo Basic's evidence after it",
       Lines({Line(5, {S(kPrint, Num("1"))}), kDamagedLine, Line(20, {S(0x41)})}),
       {},
       "Atari Basic",
       nullptr,
       "5 PRINT 1\n10 ***Command size problem!\n",
       kErrorsDone,
       0},
      // 0x60 alone reads best as BASIC XE's HITCLR and is beyond BASIC XL's
      // statements, but BASIC XL lists the lines before it as BASIC XE does.
      {"the same listing as BASIC XE's in BASIC XL",
       Lines({Line(5, {S(kPrint, Num("1"))}), kDamagedLine, Line(20, {S(0x60)})}),
       {},
       "Basic XL",
       "-bxl",
       "5 Print 1\n10 ***Command size problem!\n",
       kErrorsDone,
       0},
      // The header step refuses a cut file: nothing is detected.
      {"a refused header",
       cutTurbo,
       {},
       nullptr,
       nullptr,
       "",
       "File Length Incorrect!\n"
       "hint: the file holds 32 bytes, its header says the program takes 40; -salvage lists what it holds\n",
       1},
      // Salvaged, the cut is no dialect's problem.
      {"a cut file salvaged",
       cutTurbo,
       {"-salvage"},
       "Turbo Basic",
       "-tbs",
       "10 ENDIF \n20 WEND \n30 PRINT ***Unexpected end of file. (0020)\n",
       "File Length Incorrect!\n" + kErrorsDone,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> options = c.options;
    options.insert(options.begin(), {"-short", "-auto"});
    ToolResult r = RunOn(c.file, options);
    std::string reported = c.dialect ? std::string("Dialect: ") + c.dialect + " (detected)\n" : "";
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.listing);
    EXPECT_EQ(WithoutBanner(r.err), reported + c.messages);

    std::vector<std::string> plain = c.options;
    plain.insert(plain.begin(), "-short");
    if (c.option) plain.push_back(c.option);
    ToolResult asOption = RunOn(c.file, plain);
    EXPECT_EQ(r.out, asOption.out);
    EXPECT_EQ(WithoutBanner(asOption.err), c.messages);
  }
}

// In full output the report follows the short banner on standard error;
// the listing is the one of the dialect's option.
TEST(AutoRun, FullOutput) {
  Program p;
  p.names = {"A"};
  p.values = {Scalar(0, "0")};
  p.lines = {Line(10, {S(0x41)}), Line(20, {S(kPrint, Var(0))})};
  p.immediate = {Line(32768, {S(kSave, Str("D:P"))})};
  ToolResult r = RunOn(p.Build(), {"-auto"});
  ToolResult turbo = RunOn(p.Build(), {"-tbs"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, std::string(kShortBanner) + "Dialect: Turbo Basic (detected)\nDone!\n");
  EXPECT_EQ(r.out, turbo.out);
}

// -auto is a dialect option: the last one given wins.
TEST(AutoRun, LastDialectOptionWins) {
  struct Case {
    std::vector<std::string> options;
    std::string messages;
    std::string listing;
  };
  const Bytes file = Lines({Line(10, {S(0x3D)})});
  const Case cases[] = {
      {{"-auto", "-tbs"}, kDone, "10 UNTIL \n"},
      {{"-tbs", "-auto"}, "Dialect: Basic XL (detected)\n" + kDone, "10 Endif \n"},
      {{"-auto", "-bxe", "/auto"}, "Dialect: Basic XL (detected)\n" + kDone, "10 Endif \n"},
      {{"-auto", "-bxe"}, kDone, "10 Endif \n"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& o : c.options) shown += o + " ";
    SCOPED_TRACE(shown);
    std::vector<std::string> options = c.options;
    options.push_back("-short");
    ToolResult r = RunOn(file, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.listing);
    EXPECT_EQ(WithoutBanner(r.err), c.messages);
  }
}

// Every real program: no dialect earlier than the one -auto takes lists it
// the same bytes, with the same messages. Among them the two damaged
// programs (a runaway REM in the first lines listed) that Turbo Basic's
// statements after the damage once took from Atari BASIC.
TEST(AutoRun, NoEarlierDialectListsARealProgramTheSame) {
  const std::string corpus = LISTOMAT_CORPUS_DIR;
  std::ifstream manifest(corpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << corpus << "/manifest.tsv is absent";
  const char* const kOptions[] = {nullptr, "-tbs", "-bxl", "-bxe"};  // Atari BASIC's is none
  const char* const kNames[] = {"Atari Basic", "Turbo Basic", "Basic XL", "Basic XE"};
  std::string line;
  std::getline(manifest, line);
  ScratchDir dir;
  int compared = 0;
  while (std::getline(manifest, line)) {
    const std::string file = TabFields(line)[0];
    SCOPED_TRACE(file);
    unlink("prog.bas");
    ASSERT_EQ(symlink((corpus + "/files/" + file).c_str(), "prog.bas"), 0);
    ToolResult detected = RunTool({"-short", "-auto", "prog.bas"});
    const std::string err = WithoutBanner(detected.err);
    int chosen = -1;
    for (int i = 0; i < 4; ++i) {
      if (err.rfind(std::string("Dialect: ") + kNames[i] + " (detected)\n", 0) == 0) chosen = i;
    }
    if (chosen < 0) continue;  // the header is refused: nothing is detected
    auto listed = [&dir](const char* option) {
      std::vector<std::string> args;
      if (option) args.push_back(option);
      args.push_back("prog.bas");
      args.push_back("out.lst");
      return RunToolIntoListing(args, dir);
    };
    const Observed as = listed(kOptions[chosen]);
    for (int i = 0; i < chosen; ++i) {
      const Observed earlier = listed(kOptions[i]);
      EXPECT_FALSE(earlier.listing == as.listing && earlier.result.err == as.result.err &&
                   earlier.result.status == as.result.status)
          << kNames[i] << " lists it as " << kNames[chosen] << " does";
      ++compared;
    }
    if (file == "STATBAR_f10ad3.bas" || file == "wham12_e8abd1.bas") {
      EXPECT_EQ(chosen, 0);
    }
  }
  EXPECT_GT(compared, 0);
}
