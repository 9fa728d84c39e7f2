// The statement keyword a text begins with: the longest name, or for a
// prefix and a period the first statement in token order that begins with
// the prefix (in Atari BASIC's order the Turbo Basic and BASIC XL/XE ones
// come after 0x37, and BASIC XL's extension statements after 0x59); in
// Turbo Basic the first that is longer than a prefix spelling one whole.
#include "tokenize/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  Dialect dialect;
  const char* text;
  int token;  // -1: no keyword
  size_t length;
  int extension = -1;
};

}  // namespace

TEST(Keywords, LongestNameOrFirstForAPrefixAndAPeriod) {
  const std::vector<Case> cases = {
      {AtariBasic, "S.\"D:X\"", 0x19, 2},
      {AtariBasic, "GR.0", 0x2B, 3},
      {AtariBasic, "POS.1,2", 0x2D, 4},
      {AtariBasic, "P.", 0x1C, 2},
      {AtariBasic, "E.", 0x05, 2},
      {AtariBasic, "N.I", 0x09, 2},
      {AtariBasic, "CL.#1", 0x11, 3},
      {AtariBasic, "DE.", 0x13, 3},
      {AtariBasic, "DI.A(1)", 0x14, 3},
      {AtariBasic, ".", 0x00, 1},
      {AtariBasic, "d.1,2", 0x01, 2},
      {AtariBasic, "GO TO 10", 0x0B, 5},
      {AtariBasic, "GOSUB10", 0x0C, 5},
      {AtariBasic, "?\"X\"", 0x28, 1},
      {AtariBasic, "PRINT.5", 0x20, 5},
      {AtariBasic, "END.", 0x15, 3},
      {AtariBasic, "ENDIF", 0x15, 3},
      {AtariBasic, "LENGTH=1", -1, 0},
      {AtariBasic, "X.", 0x1D, 2},
      {AtariBasic, "Q.", -1, 0},
      {AtariBasic, "PRINTER=1", 0x20, 5},
      {TurboBasic, "W.", 0x3E, 2},
      {TurboBasic, "M.", 0x39, 2},
      {TurboBasic, "U.", 0x3D, 2},
      {TurboBasic, "EL.", 0x40, 3},
      {TurboBasic, "REN.", 0x4B, 4},
      {TurboBasic, "EX.", 0x47, 3},
      {TurboBasic, "ENDIF", 0x41, 5},
      {TurboBasic, "endproc", 0x51, 7},
      {TurboBasic, "END", 0x15, 3},
      {TurboBasic, "ENDI.", 0x41, 5},
      // A whole keyword and a period: the first longer one in Turbo Basic,
      // as a real program types END. for ENDIF; the keyword itself where
      // none is longer.
      {TurboBasic, "END.:WE.", 0x41, 4},
      {TurboBasic, "PRINT.5", 0x20, 5},
      {BasicXL, "END.", 0x15, 3},
      {TurboBasic, "DO", 0x45, 2},
      {TurboBasic, "DOS", 0x2E, 3},
      {TurboBasic, "DEL 10", 0x56, 3},
      {TurboBasic, "DELETE\"D:X\"", 0x4C, 6},
      {TurboBasic, "--", 0x54, 2},
      {TurboBasic, "# L", 0x5D, 1},
      {TurboBasic, "GO# L", 0x5C, 3},
      {TurboBasic, "TIME$=\"1\"", 0x4E, 6},
      {BasicXL, "W.", 0x38, 2},
      {BasicXL, "M.", 0x4C, 2},
      {BasicXL, "U.", 0x49, 2},
      {BasicXL, "EL.", 0x3C, 3},
      {BasicXL, "TRACEOFF", 0x3A, 8},
      {BasicXL, "SET 1,2", 0x53, 3},
      {BasicXL, "SETCOLOR 1,2,3", 0x30, 8},
      {BasicXL, "Endwhile", 0x39, 8},
      {BasicXL, "EX.", 0x5A, 3, 0x11},
      {BasicXL, "Sortdown", 0x5A, 8, 0x15},
      {BasicXE, "EX.", 0x58, 3},
      {BasicXE, "EXIT", 0x5E, 4},
      {BasicXE, "Num", 0x5F, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DialectName(c.dialect)) + ": " + c.text);
    std::string text = c.text;
    size_t length = 0;
    const Keyword* k = StatementAt(GrammarOf(c.dialect), reinterpret_cast<const uint8_t*>(text.data()),
                                   text.size(), &length);
    if (c.token < 0) {
      EXPECT_EQ(k, nullptr);
      continue;
    }
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->token, c.token);
    EXPECT_EQ(k->extension, c.extension);
    EXPECT_EQ(length, c.length);
  }
}

// Names that only stand for tokens in the tables are not typed.
TEST(Keywords, PlaceholderNamesAreNoKeywords) {
  for (const char* text : {"?59?", "BXL_EXTEND", "?5A?"}) {
    for (Dialect dialect : {BasicXL, BasicXE}) {
      std::string t = text;
      size_t length = 0;
      const Keyword* k =
          StatementAt(GrammarOf(dialect), reinterpret_cast<const uint8_t*>(t.data()), t.size(), &length);
      EXPECT_TRUE(k == nullptr || k->length < static_cast<int>(t.size())) << text;
    }
  }
}
