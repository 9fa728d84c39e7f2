// One program listed through ListProgram, as a batch lists each: how it
// ended, the first damage it noted (what the batch's index shows) and the
// program lines it listed whole, with its messages collected, not printed.
#include "app/list_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "stream/memfile.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

struct Listed {
  int status;
  ProgramOutcome outcome;
  std::string firstDamage;
  std::string messages;
};

Listed ListBytes(const Bytes& bytes, RunSettings settings) {
  CMemFile input;
  EXPECT_TRUE(input.OpenBytes(bytes.data(), bytes.size()));
  CListing discard(nullptr, false, "nowhere");
  std::string collected;
  CMessages messages(&discard);
  messages.CollectInto(&collected);
  Listed listed;
  listed.status =
      ListProgram(input, input.GetLength(), settings, discard, messages, "p.bas", &listed.outcome);
  listed.firstDamage = messages.FirstDamage();
  listed.messages = collected;
  return listed;
}

// Line 10 PRINT "HI", stored from 0x0F on in a program without variables;
// the next line starts at 0x19.
const Bytes kTraceLine = Raw({0x0A, 0x00, 0x0A, 0x0A, 0x20, 0x0F, 0x02, 0x48, 0x49, 0x16});

Program Lines(const std::vector<Bytes>& lines) {
  Program p;
  p.lines = lines;
  return p;
}

RunSettings Short() {
  RunSettings s;
  s.fullOutput = false;
  return s;
}

}  // namespace

TEST(ListProgram, NotesTheFirstDamageAndCountsTheLinesListedWhole) {
  const Bytes end = Line(30, {S(kEnd)});
  struct Case {
    const char* what;
    std::vector<Bytes> lines;
    uint32_t programLines;
    const char* firstDamage;
  };
  const Case cases[] = {
      {"intact", {kTraceLine, Line(20, {S(kEnd)}), end}, 3, ""},
      {"unknown statement", {kTraceLine, Line(20, {S(0x38, Num("1"))}), end}, 3, "Unknown command 38!!!"},
      {"unknown operand", {kTraceLine, Line(20, {S(kPrint, Op(0x55))}), end}, 3, "Unknown operand 55!!!"},
      {"two unknown statements: the first one",
       {Line(10, {S(0x6F)}), Line(20, {S(0x38)})},
       2,
       "Unknown command 6F!!!"},
      // The range stops at line 20, which is not listed whole.
      {"statement end at its token",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x04, 0x15, 0x16}), end},
       1,
       "***Command size problem!"},
      {"statement past its line",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x07, 0x15, 0x16}), end},
       1,
       "***Command size mismatch. (0020-001F)"},
      {"line past the range",
       {kTraceLine, Raw({0x14, 0x00, 0xFF, 0x06, 0x15, 0x16})},
       1,
       "***Line size mismatch. (0118-001F)"},
      {"DATA without its end mark",
       {kTraceLine, Raw({0x14, 0x00, 0x10, 0x10, kData}) + Ascii(std::string(300, 'D'))},
       1,
       "Runaway in Rem/Data code!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool full : {false, true}) {
      SCOPED_TRACE(full ? "full output" : "-short");
      RunSettings settings = Short();
      settings.fullOutput = full;
      Program p = Lines(c.lines);
      // Not a program line: never counted.
      p.immediate = {Line(32768, {S(kEnd)})};
      Listed l = ListBytes(p.Build(), settings);
      EXPECT_EQ(l.status, 0);
      EXPECT_EQ(l.outcome.end, ProgramOutcome::End::kListed);
      EXPECT_EQ(l.outcome.programLines, c.programLines);
      EXPECT_EQ(l.firstDamage, c.firstDamage);
      const std::string closing = c.firstDamage[0] ? "File may contain some errors!\nDone!\n" : "Done!\n";
      const std::string said = WithoutHints(l.messages);
      EXPECT_EQ(said.substr(said.size() - std::min(said.size(), closing.size())), closing);
    }
  }
}

// Cut after line 10: the header says the file goes on to 0x1F.
TEST(ListProgram, ARefusedHeaderSaysWhichCheckFailed) {
  Bytes cut = Lines({kTraceLine, Line(20, {S(kEnd)})}).Build();
  cut.resize(cut.size() - 2);
  Listed refused = ListBytes(cut, Short());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.outcome.end, ProgramOutcome::End::kRefused);
  EXPECT_STREQ(refused.outcome.refusal, "File Length Incorrect!");
  EXPECT_EQ(
      refused.messages,
      "File Length Incorrect!\n"
      "hint: the file holds 29 bytes, its header says the program takes 31; -salvage lists what it holds\n");
  EXPECT_EQ(refused.firstDamage, "");

  // Salvaged, the failed check is the first damage; line 10 lists whole,
  // line 20 is cut.
  RunSettings salvage = Short();
  salvage.salvage = true;
  Listed listed = ListBytes(cut, salvage);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.outcome.end, ProgramOutcome::End::kListed);
  EXPECT_EQ(listed.outcome.programLines, 1u);
  EXPECT_EQ(listed.firstDamage, "File Length Incorrect!");

  // A value table of 7 bytes is refused by the first check.
  Program odd = Lines({kTraceLine});
  odd.names = {"A"};
  odd.values = {Raw({0, 0, 1, 2, 3, 4, 5})};
  Listed mismatch = ListBytes(odd.Build(), Short());
  EXPECT_EQ(mismatch.outcome.end, ProgramOutcome::End::kRefused);
  EXPECT_STREQ(mismatch.outcome.refusal, "Variable Table Length Mismatch!");
}

// Damage met before the lines: a value of a type no dialect has.
TEST(ListProgram, NotesAnUnknownVariableType) {
  Program p = Lines({kTraceLine});
  p.names = {"A"};
  p.values = {RawValue(0x33, 0, Raw({0, 0, 0, 0, 0, 0}))};
  Listed l = ListBytes(p.Build(), Short());
  EXPECT_EQ(l.outcome.end, ProgramOutcome::End::kListed);
  EXPECT_EQ(l.outcome.programLines, 1u);
  EXPECT_EQ(l.firstDamage, "Unknown variable type 33");
}
