// What reaches a terminal: a listing written to one takes the -utf8 form
// unless a text form is asked for, and names in messages have their
// control characters written "?".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// The bytes a run writes to standard output when that is a terminal, as
// they arrive there (the terminal's own line discipline left raw).
std::string OnATerminal(const std::vector<std::string>& args, ToolResult* result) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios raw;
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  *result = RunToolWithStdout(slave, args);
  close(slave);
  std::string got;
  char buffer[4096];
  fcntl(master, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
  close(master);
  return got;
}

}  // namespace

// 10 PRINT "<ESC>[2J", an escape sequence that would clear the screen.
TEST(Terminal, AListingThereTakesTheUtf8FormUnlessAFormIsAsked) {
  ScratchDir dir;
  Program p;
  p.lines = {Line(10, {S(kPrint, Str("\x1B[2J"))})};
  dir.Write("p.bas", p.Build());
  struct Case {
    std::vector<std::string> args;
    std::string shown;
  };
  const Case cases[] = {
      // ESC is the Atari's arrow glyph, U+241B in the picture form.
      {{"-short", "p.bas"}, "10 PRINT \"\xE2\x90\x9B[2J\"\n"},
      {{"-short", "-utf8", "p.bas"}, "10 PRINT \"\xE2\x90\x9B[2J\"\n"},
      {{"-short", "-atari", "p.bas"}, "10 PRINT \"\x1B[2J\"\x9B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    ToolResult r;
    std::string shown = OnATerminal(c.args, &r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(shown, c.shown);
  }
  // Into a file, or through a pipe, the bytes stay Atari's.
  ToolResult piped = RunTool({"-short", "p.bas"});
  EXPECT_EQ(piped.out, "10 PRINT \"\x1B[2J\"\n");
}

TEST(Terminal, NamesInMessagesHaveNoControlCharacters) {
  ScratchDir dir;
  ToolResult r = RunTool({"-short", "\x1B]0;pwned\x07.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(WithoutHints(WithoutBanner(r.err)), "Can't open input file '?]0;pwned?.bas'\n");
}
