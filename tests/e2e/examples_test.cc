// The bundled samples: the committed files are what the builder makes, and
// they list as the programs they were written as.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/banner.h"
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

TEST(Examples, CommittedDiskImageIsTheBuiltOne) {
  const Bytes built = SampleDisk();
  EXPECT_EQ(Committed("demos.atr"), std::string(built.begin(), built.end()))
      << "regenerate with: build/tests/make_examples examples";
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

namespace {

std::string Readme() {
  std::ifstream file(std::string(LISTOMAT_SOURCE_DIR) + "/README.md");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// The sample disk as the README shows it: its directory, a program in each
// dialect from its folder DEMOS, the second with its extension left out
// and found by -auto.
TEST(Examples, SampleDiskAsTheReadmeShowsIt) {
  ScratchDir dir;
  dir.Write("demos.atr", SampleDisk());
  // Each file in sectors of 125 bytes; MyDOS counts 708 sectors, 8 of
  // them the folder's.
  size_t used = 8;
  auto line = [&used](const std::string& path, size_t size, const std::string& kind) {
    const std::string digits = std::to_string(size);
    const size_t sectors = (size + 124) / 125;
    used += sectors;
    return path + std::string(16 - path.size(), ' ') + "  " + std::string(3 - digits.size(), ' ') + digits +
           "  " + std::to_string(sectors) + (kind.empty() ? "" : "  " + kind) + "\n";
  };
  std::string view = line("README.TXT", strlen(kSampleDiskReadme), "") +
                     line("TITLE.BAS", TitleProgram().size(), "Atari Basic") +
                     line("DEMOS/LANDER.BAS", LanderProgram().size(), "Atari Basic") +
                     line("DEMOS/PRIMES.TUR", PrimesProgram().size(), "Turbo Basic");
  view += "MyDOS: " + std::to_string(708 - used) + " free sectors\n";
  ToolResult r = RunTool({"demos.atr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, view);

  std::string indented;
  std::istringstream lines(view);
  for (std::string text; std::getline(lines, text);) indented += "    " + text + "\n";
  EXPECT_NE(Readme().find("    $ ./build/listomat examples/demos.atr 2>/dev/null\n" + indented),
            std::string::npos)
      << "the README shows another directory of examples/demos.atr";

  ToolResult lander = RunTool({"-short", "demos.atr:DEMOS/LANDER.BAS"});
  EXPECT_EQ(lander.status, 0);
  EXPECT_EQ(lander.out, kLanderListing);
  ToolResult primes = RunTool({"-short", "-auto", "demos.atr:demos/primes"});
  EXPECT_EQ(primes.status, 0);
  EXPECT_EQ(primes.out, kPrimesListing);
  EXPECT_EQ(primes.err, std::string(kLongBanner) + "Dialect: Turbo Basic (detected)\nDone!\n");
  ToolResult title = RunTool({"-short", "demos.atr:title"});
  EXPECT_EQ(title.status, 0);
  EXPECT_EQ(title.out, kTitleListing);
}

// The README's examples of -tokenize, one per dialect: each sample listed
// and tokenized back lists as before, and the two typed texts list in
// their dialect's form.
TEST(Examples, TokenizedBackInEachDialect) {
  ScratchDir dir;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    dir.Write(s.file, s.build());
    for (const char* form : {"-short", "-utf8"}) {
      std::vector<std::string> list = {"-short", form, s.file, "text.lst"};
      std::vector<std::string> tokenize = {"-tokenize", form, "text.lst", "back.bas"};
      if (s.dialectOption) list.insert(list.begin(), s.dialectOption);
      if (s.dialectOption) tokenize.insert(tokenize.begin() + 1, s.dialectOption);
      ASSERT_EQ(RunTool(list).status, 0);
      EXPECT_EQ(RunTool(tokenize).status, 0);
      std::vector<std::string> again = {"-short", "back.bas"};
      if (s.dialectOption) again.insert(again.begin(), s.dialectOption);
      EXPECT_EQ(RunTool(again).out, s.listing);
    }
  }
  dir.Write("count.txt", std::string("10 For I=1 To 3\n20   Print I;\" \";\n30 Next I\n"));
  EXPECT_EQ(RunTool({"-tokenize", "-bxl", "count.txt", "count.bxl"}).status, 0);
  EXPECT_EQ(RunTool({"-short", "-bxl", "count.bxl"}).out, "10 For I=1 to 3\n20 Print I;\" \";\n30 Next I\n");
  dir.Write("names.txt", std::string("10 DIM N$(3,10)\n20 N$(1;)=\"ONE\":PRINT N$(1;)\n"));
  EXPECT_EQ(RunTool({"-tokenize", "-bxe", "names.txt", "names.bxe"}).status, 0);
  EXPECT_EQ(RunTool({"-short", "-bxe", "names.bxe"}).out,
            "10 Dim N$(3,10)\n20 N$(1;)=\"ONE\":Print N$(1;)\n");
}
