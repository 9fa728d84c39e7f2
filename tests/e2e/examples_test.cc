// The bundled samples: the committed files are what the builder makes, and
// they list as the programs they were written as.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/samples.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

std::string Committed(const std::string& name) {
  std::ifstream file(std::string(LISTOMAT_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct Sample {
  const char* file;
  Bytes (*build)();
  const char* dialectOption;
  const char* listing;
};

const Sample kSamples[] = {
    {"lander.bas", LanderProgram, nullptr, kLanderListing},
    {"primes.tbs", PrimesProgram, "-tbs", kPrimesListing},
    {"title.bas", TitleProgram, nullptr, kTitleListing},
};

}  // namespace

TEST(Examples, CommittedFilesAreTheBuiltPrograms) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    Bytes built = s.build();
    EXPECT_EQ(Committed(s.file), std::string(built.begin(), built.end()))
        << "regenerate with: build/tests/make_examples examples";
  }
}

TEST(Examples, ListAsWritten) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    ScratchDir dir;
    dir.Write(s.file, s.build());
    std::vector<std::string> args = {"-short", s.file};
    if (s.dialectOption) args.insert(args.begin(), s.dialectOption);
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, s.listing);
    EXPECT_EQ(r.err.find("errors"), std::string::npos);
  }
}

// The README's example of -list.
TEST(Examples, TurboSampleInItsOwnListForm) {
  ScratchDir dir;
  dir.Write("primes.tbs", PrimesProgram());
  ToolResult r = RunTool({"-short", "-tbs", "-list", "primes.tbs"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPrimesListForm);
  EXPECT_EQ(r.err.find("errors"), std::string::npos);
}

// The title screen as the README shows it: graphics as Unicode, inverse
// words between markers or in reverse video, inverse blocks as pictures.
TEST(Examples, TitleScreenAsUtf8) {
  const std::string plain =
      "10 REM {inv}STAR RAID{inv} title screen\n"
      "20 GRAPHICS 0:POKE 752,1:PRINT \"\U0001F8B0\"\n"
      "30 PRINT \"┌───────────┐\"\n"
      "40 PRINT \"|{inv} STAR RAID {inv}|\"\n"
      "50 PRINT \"└───────────┘\"\n"
      "60 PRINT \"●●● LIVES  ▐███▌ FUEL\"\n"
      "70 PRINT \"PRESS {inv}START{inv}\"\n"
      "80 IF PEEK(53279)<>6 THEN 80\n"
      "90 RUN \"D:RAID.BAS\"\n";
  auto reversed = [](const std::string& text) { return "\x1B[7m" + text + "\x1B[27m"; };
  const std::string terminalLines[] = {
      "10 REM " + reversed("STAR RAID") + " title screen",
      "20 GRAPHICS 0:POKE 752,1:PRINT \"\U0001F8B0\"",
      "30 PRINT \"┌───────────┐\"",
      "40 PRINT \"|" + reversed(" STAR RAID ") + "|\"",
      "50 PRINT \"└───────────┘\"",
      "60 PRINT \"●●● LIVES  " + reversed("▌   ") + "▌ FUEL\"",
      "70 PRINT \"PRESS " + reversed("START") + "\"",
      "80 IF PEEK(53279)<>6 THEN 80",
      "90 RUN \"D:RAID.BAS\"",
  };
  std::string terminal;
  for (const std::string& line : terminalLines) terminal += line + "\n";

  ScratchDir dir;
  dir.Write("title.bas", TitleProgram());
  ToolResult r = RunTool({"-short", "-utf8", "title.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, plain);
  ToolResult t = RunTool({"-short", "-ansi", "title.bas"});
  EXPECT_EQ(t.out, terminal);
}
