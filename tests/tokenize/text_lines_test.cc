// The three layouts of a listing's text, read to the same lines.
#include "tokenize/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"
#include "support/tokenized.h"

using namespace fixture;

namespace {

Bytes TwoLines(const Bytes& text) {
  return Line(10, {S(kQuestion, Str(std::string(text.begin(), text.end())))}) + Line(20, {S(kEnd)});
}

}  // namespace

TEST(TextLines, EachLayoutGivesTheSameLines) {
  // 0x0A and 0x0D are Atari characters: only the Atari's own line end can
  // carry them in bytes, only UTF-8 carries every byte.
  struct Case {
    TextLayout layout;
    std::string text;
    Bytes string;
  };
  const std::vector<Case> cases = {
      {TextLayout::kAtascii, "10 ?\"A\xC1\"\r\n\r\n20 END", Raw({'A', 0xC1})},
      {TextLayout::kAtari,
       "10 ?\"\n\r\"\x9B"
       "20 END\x9B",
       Raw({'\n', '\r'})},
      {TextLayout::kUtf8,
       "\xEF\xBB\xBF"
       "10 ?\"{inv}A{inv}\xE2\x99\xA5\xE2\x96\x88\"\n  \n20 END\n",
       Raw({0xC1, 0x00, 0xA0})},
      {TextLayout::kUtf8, "10 ?\"\x1B[7mAB\x1B[27mC\"\r\n20 END", Raw({0xC1, 0xC2, 'C'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Tokenized t = TokenizeString(c.text, AtariBasic, c.layout);
    ASSERT_TRUE(t.made) << t.messages;
    EXPECT_EQ(t.messages, "");
    EXPECT_EQ(t.code, TwoLines(c.string));
  }
}

// 0x9B ends a line for ENTER in any layout: what follows it is a line of
// its own.
TEST(TextLines, TheAtarisLineEndEndsALineEverywhere) {
  for (TextLayout layout : {TextLayout::kAtascii, TextLayout::kUtf8}) {
    std::string end = layout == TextLayout::kUtf8 ? "{inv}\xE2\x90\x9B{inv}" : "\x9B";
    Tokenized t = TokenizeString("10 ?\"A" + end + "20 END\n", AtariBasic, layout);
    ASSERT_TRUE(t.made) << t.messages;
    EXPECT_EQ(t.messages, "");
    EXPECT_EQ(t.code, TwoLines(Raw({'A'})));
  }
}

TEST(TextLines, ColumnsCountCharactersOfTheText) {
  // "♥" is one column, "{inv}" five.
  Tokenized t = TokenizeString("10 ?\"\xE2\x99\xA5{inv}A{inv}\";X$+1\n", AtariBasic, TextLayout::kUtf8);
  ASSERT_TRUE(t.made);
  EXPECT_EQ(t.messages,
            "p.txt:1:22: error: expected a relational operator; line 10 kept as a syntax error\n");
  Tokenized bad = TokenizeString("10 ?1\n20 ?\"\xC3\xA9\"\n30 ?\xFF\n", AtariBasic, TextLayout::kUtf8);
  ASSERT_TRUE(bad.made);
  EXPECT_EQ(bad.messages,
            "p.txt:2:6: error: U+00E9 is no Atari character, skipped\n"
            "p.txt:3:5: error: not UTF-8, skipped\n");
  EXPECT_EQ(bad.program.reported, 2);
}
