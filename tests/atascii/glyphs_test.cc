// The compiled glyph table against the table it was transcribed from.
#include "atascii/glyphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/tab_fields.h"

namespace {

const std::string kTablePath = LISTOMAT_ATASCII_DIR "/atascii-utf8.tsv";

// "U+2665" as a number; "" as 0.
char32_t CodePoint(const std::string& field) {
  if (field.empty()) return 0;
  EXPECT_EQ(field.rfind("U+", 0), 0u) << field;
  return static_cast<char32_t>(std::stoul(field.substr(2), nullptr, 16));
}

TEST(AtasciiGlyphs, EveryEntryAsTheSourceTableHasIt) {
  std::ifstream table(kTablePath);
  if (!table) GTEST_SKIP() << "no source table here: " << kTablePath << " is absent";
  std::string line;
  std::getline(table, line);
  ASSERT_EQ(line, "byte\tcodepoint\tinverse_codepoint_or_empty\tnote");
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty()) continue;
    std::vector<std::string> f = fixture::TabFields(line);
    f.resize(4);
    SCOPED_TRACE(line);
    int byte = std::stoi(f[0], nullptr, 16);
    ASSERT_EQ(byte, rows) << "rows out of order";
    EXPECT_EQ(kAtasciiGlyphs[byte].glyph, CodePoint(f[1]));
    EXPECT_EQ(kAtasciiGlyphs[byte].picture, CodePoint(f[2]));
    ++rows;
  }
  EXPECT_EQ(rows, 256);
}

}  // namespace
