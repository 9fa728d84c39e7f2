// The lister's own notes in a listing, passed over without a report in
// every layout: repeated names, the notes of damage after what the damaged
// line gave, and hints; text that only looks like them stays.
#include "tokenize/lister_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tokenized.h"

using namespace fixture;

namespace {

const Bytes kLine10 = Line(10, {S(kPrint, Var(0) + Op(kComma) + Var(1))});

}  // namespace

TEST(ListerNotes, PassedOverInEveryLayout) {
  struct Case {
    const char* what;
    std::string text;  // LF for the line ends; the Atari layout gets 0x9B after program lines
  } cases[] = {
      {"a repeated name", "Dupped varname: X\n10 PRINT X,VAR1\n"},
      {"two of them", "Dupped varname: X\nDupped varname: Y\n10 PRINT X,VAR1\n"},
      {"a hint", "10 PRINT X,VAR1\nhint: the file holds 250 bytes; -salvage lists what it holds\n"},
      {"the input's end inside a line", "10 PRINT X,VAR1\n10240 DATA 4,***Unexpected end of file. (3921)\n"},
      {"the input's end before a line", "10 PRINT X,VAR1\n***Unexpected end of file. (00FA)\n"},
      {"a statement too long for its line", "10 PRINT X,VAR1\n0 ***Command size mismatch. (0312-02FF)\n"},
      {"a statement without room", "10 PRINT X,VAR1\n20 ***Command size problem!\n"},
      {"a line beyond its range", "10 PRINT X,VAR1\n30 ***Line size mismatch. (0105-0100)\n"},
      {"a hidden line too short", "10 PRINT X,VAR1\n***Line too short to skip. (1F02-1F01)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (TextLayout layout : {TextLayout::kAtascii, TextLayout::kUtf8, TextLayout::kAtari}) {
      SCOPED_TRACE(static_cast<int>(layout));
      std::string text = c.text;
      if (layout == TextLayout::kAtari) {
        // The lister ends its notes with a line feed there too, and program
        // lines with 0x9B.
        const std::string program = "10 PRINT X,VAR1\n";
        text.replace(text.find(program), program.size(), "10 PRINT X,VAR1\x9B");
      }
      Tokenized t = TokenizeString(text, AtariBasic, layout);
      ASSERT_TRUE(t.made) << t.messages;
      EXPECT_EQ(t.messages, "");
      EXPECT_EQ(t.program.reported, 0);
      EXPECT_EQ(t.code, kLine10);
    }
  }
}

// What only resembles a note is the program's or is reported.
TEST(ListerNotes, TextThatOnlyLooksLikeANote) {
  Tokenized stars = TokenizeString("10 REM ***\n20 REM ***Command size problem\n");
  ASSERT_TRUE(stars.made);
  EXPECT_EQ(stars.messages, "");
  EXPECT_EQ(stars.code, Line(10, {Text(kRem, "***")}) + Line(20, {Text(kRem, "***Command size problem")}));
  Tokenized other = TokenizeString(
      "***Unexpected end of file. (FA)\n***Line size mismatch.\nDupped: X\nHint: no\n10 PRINT X,VAR1\n");
  ASSERT_TRUE(other.made);
  EXPECT_EQ(other.messages,
            "p.txt:1:1: error: no line number, skipped\n"
            "p.txt:2:1: error: no line number, skipped\n"
            "p.txt:3:1: error: no line number, skipped\n"
            "p.txt:4:1: error: no line number, skipped\n");
  // A line feed inside an Atari line that ends no note is the line's.
  Tokenized feed = TokenizeString("10 ?\"A\nB\"\x9B", AtariBasic, TextLayout::kAtari);
  ASSERT_TRUE(feed.made);
  EXPECT_EQ(feed.messages, "");
  EXPECT_EQ(feed.code, Line(10, {S(kQuestion, Str("A\nB"))}));
}

TEST(ListerNotes, LengthOfTheNotesAtTheStart) {
  const std::string text = "Dupped varname: A\nDupped varname: B\n10 REM\n";
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(ListerNotesLength(bytes, text.size(), true), 36u);
  EXPECT_EQ(ListerNotesLength(bytes, 17, false), 17u);
  EXPECT_EQ(ListerNotesLength(bytes + 36, 6, false), 0u);
  EXPECT_EQ(ListerNotesLength(bytes, 0, true), 0u);
}
