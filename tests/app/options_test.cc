#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/settings.h"

namespace {

struct Parsed {
  int result;
  std::vector<std::string> kept;  // argv[0..argc-1] after the walk
  RunSettings settings;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "listomat");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  int argc = static_cast<int>(args.size());
  Parsed p;
  testing::internal::CaptureStdout();
  CMessages messages(nullptr);
  p.result = ParseArguments(argc, argv.data(), p.settings, messages);
  testing::internal::GetCapturedStdout();
  for (int i = 0; i < argc; ++i) p.kept.push_back(argv[i]);
  return p;
}

}  // namespace

// The positional arguments move up behind the program name, in their order;
// the options are taken out.
TEST(ParseArguments, CompactsThePositionalArguments) {
  Parsed p = Parse({"-v", "a.bas", "/atari", "", "-noinverse", "c", "-bxe", "/list"});
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.kept, (std::vector<std::string>{"listomat", "a.bas", "", "c"}));
  const RunSettings& s = p.settings;
  EXPECT_TRUE(s.verbose);
  EXPECT_TRUE(s.atariOutput);
  EXPECT_TRUE(s.noInverse);
  EXPECT_TRUE(s.fullOutput);  // cleared for Atari output only when the run starts
  EXPECT_EQ(s.dialect, BasicXE);
  EXPECT_TRUE(s.listForm);

  p = Parse({"-short", "-tbs"});
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.kept, (std::vector<std::string>{"listomat"}));
  EXPECT_FALSE(p.settings.fullOutput);
  EXPECT_EQ(p.settings.dialect, TurboBasic);
  EXPECT_FALSE(p.settings.listForm);
}

// The walk stops at help or at the first invalid switch: later options are
// not looked at.
TEST(ParseArguments, StopsAtHelpOrAnInvalidSwitch) {
  for (const char* stop : {"-help", "-?", "-x"}) {
    SCOPED_TRACE(stop);
    Parsed p = Parse({"-tbs", stop, "-short", "-bxl"});
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.settings.dialect, TurboBasic);
    EXPECT_TRUE(p.settings.fullOutput);
  }
}

// -auto is a dialect option like the others: the last one decides both the
// dialect and whether it is detected.
TEST(ParseArguments, AutoAmongTheDialectOptions) {
  struct Case {
    std::vector<std::string> args;
    Dialect dialect;
    bool detect;
  };
  const Case cases[] = {
      {{"-auto"}, AtariBasic, true},         {{"/auto"}, AtariBasic, true},
      {{"-bxl", "-auto"}, AtariBasic, true}, {{"-auto", "-tbs"}, TurboBasic, false},
      {{"-auto", "-bxl"}, BasicXL, false},   {{"-auto", "-bxe"}, BasicXE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.settings.dialect, c.dialect);
    EXPECT_EQ(p.settings.detectDialect, c.detect);
    EXPECT_FALSE(p.settings.salvage);
  }
  Parsed p = Parse({"-salvage", "a.bas"});
  EXPECT_EQ(p.kept, (std::vector<std::string>{"listomat", "a.bas"}));
  EXPECT_TRUE(p.settings.salvage);
}

// -j takes the argument after it, whatever it looks like; the last one
// given wins.
TEST(ParseArguments, ThreadsTakeTheNextArgument) {
  Parsed p = Parse({"-batch", "-j", "4", "out", "/j", "12", "a.bas", "games"});
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.kept, (std::vector<std::string>{"listomat", "out", "a.bas", "games"}));
  EXPECT_TRUE(p.settings.batch);
  EXPECT_EQ(p.settings.threads, 12u);

  p = Parse({"-batch", "out", "a.bas"});
  EXPECT_EQ(p.settings.threads, 0u);  // the cores available
  for (const char* value : {"1", "1024", "007"}) {
    SCOPED_TRACE(value);
    p = Parse({"-j", value, "-batch"});
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.settings.threads, static_cast<unsigned>(std::stoul(value)));
  }
  EXPECT_FALSE(Parse({"-short"}).settings.batch);
}
