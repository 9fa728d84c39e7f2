#include "atascii/from_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atascii/glyphs.h"
#include "atascii/utf8.h"

namespace {

std::string Read(const std::string& text, std::vector<uint32_t>* columns = nullptr, bool* ok = nullptr) {
  std::vector<unsigned char> out(text.size());
  std::vector<uint32_t> at(text.size());
  size_t written = 0;
  Utf8TextFault fault{};
  bool read = AtasciiFromUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data(),
                              &written, at.data(), &fault);
  if (ok) *ok = read;
  if (columns) columns->assign(at.begin(), at.begin() + static_cast<long>(written));
  return std::string(out.begin(), out.begin() + static_cast<long>(written));
}

}  // namespace

// Each code point stands for one byte only, so every text the two forms
// write reads back to its bytes.
TEST(FromUtf8, EveryByteOfBothFormsReadsBack) {
  for (int b = 0; b < 0x80; ++b) EXPECT_EQ(ByteOfGlyph(kAtasciiGlyphs[b].glyph), b) << b;
  for (int b = 0x80; b < 0x100; ++b) {
    if (kAtasciiGlyphs[b].picture == 0) continue;
    EXPECT_EQ(ByteOfPicture(kAtasciiGlyphs[b].picture), b) << b;
    EXPECT_EQ(ByteOfGlyph(kAtasciiGlyphs[b].picture), -1) << b;
  }
  std::string all;
  for (int b = 0; b < 0x100; ++b) all += static_cast<char>(b);
  for (auto encode : {AtasciiToPlain, AtasciiToTerminal}) {
    std::string text(AtasciiUtf8Room(all.size()), '\0');
    text.resize(encode(reinterpret_cast<const unsigned char*>(all.data()), all.size(), &text[0]));
    bool ok = false;
    EXPECT_EQ(Read(text, nullptr, &ok), all);
    EXPECT_TRUE(ok);
  }
}

TEST(FromUtf8, CountsColumnsInCharacters) {
  std::vector<uint32_t> columns;
  // "♥" is three bytes, "{inv}" five characters that give no byte.
  EXPECT_EQ(Read("A\xE2\x99\xA5{inv}B{inv}C", &columns), std::string("A\x00\xC2"
                                                                     "C",
                                                                     4));
  EXPECT_EQ(columns, (std::vector<uint32_t>{0, 1, 7, 13}));
  // ASCII that is no glyph stands for itself; a brace that opens no marker too.
  EXPECT_EQ(Read("`{}~"), "`{}~");
}

TEST(FromUtf8, StopsAtTheFirstCharacterNoByteIsWrittenAs) {
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"AB\xC3\xA9", 2},     // é
      {"A\tB", 1},           // a control character
      {"AB\xE2\x99", 2},     // cut short
      {"\xC0\x80", 0},       // overlong
      {"x\xED\xA0\x80", 1},  // a surrogate
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> out(c.first.size());
    size_t written = 0;
    Utf8TextFault fault{};
    EXPECT_FALSE(AtasciiFromUtf8(reinterpret_cast<const unsigned char*>(c.first.data()), c.first.size(),
                                 out.data(), &written, nullptr, &fault));
    EXPECT_EQ(fault.offset, c.second) << c.first;
  }
}
