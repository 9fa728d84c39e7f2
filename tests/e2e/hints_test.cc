// The hints that follow a message on standard error, each on a line of its
// own: what to do about what the message says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kLineFeedHint[] = "hint: -atari or -utf8 writes it so that -tokenize reads the line back whole\n";

Bytes LinesOf(const std::vector<Bytes>& lines) {
  Program p;
  p.lines = lines;
  return p.Build();
}

}  // namespace

TEST(Hints, FollowTheMessagesTheyExplain) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> options;
    int status;
    std::string messages;  // standard error after the banner
  };
  // Statement 0x41 is Turbo Basic's ENDIF and nothing in Atari BASIC.
  const Bytes turbo = LinesOf({Line(10, {S(0x41)})});
  const Bytes feeds = LinesOf(
      {Line(10, {S(kPrint, Str("A\nB"))}), Line(20, {Text(kRem, "X\nY")}), Line(30, {Text(kRem, "\x8A")})});
  const std::vector<Case> cases = {
      {"a Turbo Basic program listed as Atari BASIC",
       turbo,
       {},
       0,
       "Unknown command 41!!!\nFile may contain some errors!\n"
       "hint: it lists without damage as Turbo Basic: -tbs, or -auto to find the dialect\nDone!\n"},
      {"the same with its dialect", turbo, {"-tbs"}, 0, "Done!\n"},
      {"a text given to the lister",
       Ascii("10 PRINT \"HI\"\n20 END\n"),
       {},
       1,
       "Variable Table Length Mismatch!\nhint: the file is text, not a tokenized program; if it is a "
       "listing, "
       "-tokenize makes a program of it: listomat -tokenize TEXTFILE PROGRAMFILE\n"},
      {"an empty file", {}, {}, 1, "File Length Incorrect!\nhint: the file is empty\n"},
      {"line feeds in a string and in REM text",
       feeds,
       {},
       0,
       std::string("Lines 10, 20 hold a line feed byte, which this listing writes as a line break\n") +
           kLineFeedHint + "Done!\n"},
      // Without the inverse bit, REM text of 0x8A is a line feed too.
      {"a line feed made by -noinverse",
       feeds,
       {"-noinverse"},
       0,
       std::string("Lines 10, 20, 30 hold a line feed byte, which this listing writes as a line break\n") +
           kLineFeedHint + "Done!\n"},
      {"an Atari text file keeps them", feeds, {"-atari"}, 0, "Done!\n"},
      {"so does UTF-8", feeds, {"-utf8"}, 0, "Done!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("p.bas", c.file);
    std::vector<std::string> args = {"-short"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("p.bas");
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(WithoutBanner(r.err), c.messages);
  }
}
