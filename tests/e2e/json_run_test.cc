// -json: one document on standard output for every run, with the lines,
// variables and damage a listing shows as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/samples.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// ThreeLinesProgram() with the PRINT token of line 20 (at 0x23) made 0x6F,
// which Atari BASIC has not, and the length byte of line 30 (at 0x29)
// made 0xFF, so that the line would end at 0x128, beyond the code's end
// at 0x2F.
TEST(JsonRun, LinesVariablesAndDamageAreData) {
  Bytes file = ThreeLinesProgram().Build();
  file[0x23] = 0x6F;
  file[0x2B] = 0xFF;
  ScratchDir dir;
  dir.Write("p.bas", file);
  ToolResult r = RunTool({"-json", "p.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string& d = r.out;
  EXPECT_TRUE(Holds(d,
                    "\n  \"command\": \"list\",\n  \"status\": 0,\n  \"outcome\": \"listed\",\n"
                    "  \"damaged\": true,\n"))
      << d;
  EXPECT_TRUE(Holds(d,
                    "  \"source\": {\n    \"path\": \"p.bas\",\n    \"kind\": \"program\",\n"
                    "    \"size\": 47,\n    \"basic\": true\n  },\n"))
      << d;
  EXPECT_TRUE(Holds(d, "    \"vnt\": 14,\n")) << d;
  EXPECT_TRUE(Holds(d, "    \"stmtab\": 24,\n")) << d;
  EXPECT_TRUE(Holds(
      d,
      "  \"variables\": [\n"
      "    {\"row\": 0, \"number\": 0, \"name\": \"A\", \"type\": \"number\", \"typeByte\": 0}\n  ],\n"))
      << d;
  EXPECT_TRUE(Holds(d,
                    "    {\"section\": \"main\", \"number\": 10, \"offset\": 24, \"text\": \"10 PRINT A\", "
                    "\"whole\": true},\n"))
      << d;
  EXPECT_TRUE(Holds(d,
                    "    {\"section\": \"main\", \"number\": 30, \"offset\": 41, \"text\": \"30 \", "
                    "\"whole\": false}\n  ],\n"))
      << d;
  EXPECT_TRUE(Holds(
      d,
      "  \"damage\": [\n"
      "    {\"kind\": \"unknown-statement\", \"offset\": 35, \"text\": \"Unknown command 6F!!!\"},\n"
      "    {\"kind\": \"line-size\", \"offset\": 41, \"text\": \"***Line size mismatch. (0128-002F)\"}\n"
      "  ],\n"))
      << d;
  EXPECT_TRUE(
      Holds(d, "    {\"severity\": \"warning\", \"text\": \"Unknown command 6F!!!\", \"offset\": 35},\n"))
      << d;
  EXPECT_TRUE(Holds(d, "    {\"severity\": \"warning\", \"text\": \"File may contain some errors!\"},\n"))
      << d;
}

// Whatever the run meets, standard output holds the one document, with
// the exit status the run without -json has, and standard error nothing.
TEST(JsonRun, OneDocumentHoweverTheRunEnds) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string command, outcome, firstDiagnostic;
  };
  const std::vector<Case> cases = {
      {{"-json", "missing.bas"}, 1, "list", "stopped", "Can't open input file 'missing.bas'"},
      {{"-json", "-x", "p.bas"}, 1, "list", "stopped", "Invalid switch: -x"},
      {{"-json", "-atari", "-utf8", "p.bas"},
       1,
       "list",
       "stopped",
       "Options -atari and -utf8 exclude each other"},
      {{"-json", "p.bas", "p.bas"}, 1, "list", "stopped", "Output file 'p.bas' is the input file"},
      {{"-json", "cut.bas"}, 1, "list", "refused", "File Length Incorrect!"},
      {{"-json", "-tokenize", "t.txt", "t.bas"},
       1,
       "tokenize",
       "tokenized-with-errors",
       "expected \\\"=\\\"; line 20 kept as a syntax error\", \"file\": \"t.txt\", \"line\": 2, \"column\": "
       "9"},
      {{"-json", "-tokenize", "-verbose", "t.txt", "t.bas"},
       1,
       "tokenize",
       "stopped",
       "Invalid switch: -verbose"},
  };
  ScratchDir dir;
  dir.Write("p.bas", ThreeLinesProgram().Build());
  dir.Write("cut.bas", Cut(ThreeLinesProgram().Build(), 40));
  dir.Write("t.txt", std::string("10 PRINT 1\n20 PRNT 2\n"));
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, 2), "{\n");
    EXPECT_EQ(r.out.find("\n}\n"), r.out.size() - 3);
    EXPECT_TRUE(Holds(r.out, "  \"command\": \"" + c.command + "\",\n  \"status\": " +
                                 std::to_string(c.status) + ",\n  \"outcome\": \"" + c.outcome + "\",\n"))
        << r.out;
    EXPECT_TRUE(
        Holds(r.out, "  \"diagnostics\": [\n    {\"severity\": \"error\", \"text\": \"" + c.firstDiagnostic))
        << r.out;
  }
  // A Turbo Basic text tokenized as Atari BASIC: the dialect that takes
  // every line is a field ("ENDIF" is no Atari BASIC statement).
  dir.Write("turbo.txt", std::string("10 ENDIF\n"));
  ToolResult turbo = RunTool({"-json", "-tokenize", "turbo.txt", "turbo.bas"});
  EXPECT_EQ(turbo.status, 1);
  EXPECT_TRUE(
      Holds(turbo.out,
            "  \"suggestedDialect\": {\n    \"name\": \"Turbo Basic\",\n    \"option\": \"-tbs\"\n  },\n"))
      << turbo.out;

  // The usage as data, with every option the command line takes.
  ToolResult usage = RunTool({"-json", "-help"});
  EXPECT_EQ(usage.status, 1);
  EXPECT_TRUE(Holds(usage.out, "  \"usage\": \"Listomat v1.10")) << usage.out;
  EXPECT_TRUE(Holds(usage.out,
                    "\"-json\",\n    \"-q\",\n    \"-put\",\n    \"-get\",\n    \"-delete\",\n    \"-new\"\n "
                    " ],\n  \"diagnostics\": []\n}\n"))
      << usage.out;
}
