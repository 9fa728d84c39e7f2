// One text at a time to UTF-8, plain and for a terminal, and back.
#include "atascii/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/atascii_reader.h"

using fixture::ReadBack;

namespace {

const std::string kOn = "\x1B[7m";
const std::string kOff = "\x1B[27m";

// The encoder writes into a buffer of exactly the room it asks for, so that
// the sanitizer build catches a store past it.
std::string Encode(const std::string& text, bool terminal) {
  std::vector<char> out(AtasciiUtf8Room(text.size()));
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = terminal ? AtasciiToTerminal(bytes, text.size(), out.data())
                      : AtasciiToPlain(bytes, text.size(), out.data());
  EXPECT_LE(n, 14 * text.size());
  return std::string(out.data(), n);
}

TEST(AtasciiToUtf8, RunsOfInverseVideo) {
  struct Case {
    std::string bytes;
    std::string plain;
    std::string terminal;
  };
  const Case cases[] = {
      {"", "", ""},
      // Inverse spaces and a half block: every byte has a picture.
      {"\xA0\xA0\xA0\x99", "███▐", kOn + "   ▌" + kOff},
      // A word in inverse: markers around the normal letters.
      {"\xC8\xC9\xA0\xD4\xC8\xC5\xD2\xC5", "{inv}HI THERE{inv}", kOn + "HI THERE" + kOff},
      {"H\xC9!", "H{inv}I{inv}!", "H" + kOn + "I" + kOff + "!"},
      {"\x81\x92\x85", "{inv}├─┐{inv}", kOn + "├─┐" + kOff},
      // One byte without a picture turns the whole run to markers.
      {"\xA0\xC1\xA0", "{inv} A {inv}", kOn + " A " + kOff},
      {"\x88\x89\x8A\x8B\x8C\x8D\x8F", "◤▛◥▙▟▆▜", kOn + "◢▗◣▝▘\U0001FB82▖" + kOff},
      // Two picture runs, apart.
      {"\xA0"
       "A\xA0",
       "█A█", kOn + " " + kOff + "A" + kOn + " " + kOff},
      {"\x8E\x96\x82\x94\x95", "\U0001FB85\U0001FB8A▊◘▀", kOn + "▂▎\U0001FB87●▄" + kOff},
      // Not doubled: a quote inside a run is one byte like any other.
      {"\xA2", "{inv}\"{inv}", kOn + "\"" + kOff},
      {"\x22\xA2\x22", "\"{inv}\"{inv}\"", "\"" + kOn + "\"" + kOff + "\""},
      // A run that ends the text is closed there.
      {"AB\xC3\xC4", "AB{inv}CD{inv}", "AB" + kOn + "CD" + kOff},
      // Screen controls show as their glyphs, inverse ones in a run.
      {"\x1B\x1C\x1D\x1E\x1F\x7D\x7E\x7F", "␛↑↓←→\U0001F8B0◀▶", "␛↑↓←→\U0001F8B0◀▶"},
      {"\x9C\x9D\x9E\x9F\xFD\xFE\xFF", "{inv}↑↓←→\U0001F8B0◀▶{inv}", kOn + "↑↓←→\U0001F8B0◀▶" + kOff},
      // The line end inside a text (only a damaged name can hold one) is
      // the reversed ESC glyph, never a line feed.
      {"\x9B", "{inv}␛{inv}", kOn + "␛" + kOff},
      {std::string("\x00\x80", 2), "♥{inv}♥{inv}", "♥" + kOn + "♥" + kOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Encode(c.bytes, false), c.plain);
    EXPECT_EQ(Encode(c.bytes, true), c.terminal);
  }
}

// Every pair of bytes, which covers every byte alone and every meeting of
// normal, picture and marked bytes, reads back to itself in both forms.
TEST(AtasciiToUtf8, EveryPairOfBytesReadsBack) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string pair = {static_cast<char>(a), static_cast<char>(b)};
      for (bool terminal : {false, true}) {
        std::string back;
        std::string fault = ReadBack(Encode(pair, terminal), terminal, back);
        ASSERT_EQ(fault, "") << std::hex << a << " " << b << (terminal ? " terminal" : " plain");
        ASSERT_EQ(back, pair) << std::hex << a << " " << b << (terminal ? " terminal" : " plain");
      }
    }
  }
}

// Runs of plain text are taken eight bytes at a time: a text of such bytes
// with one byte at the edge of the range, or beyond it, at each place of a
// window of eight encodes as its bytes do one at a time.
TEST(AtasciiToUtf8, LongPlainTextsAsByteByByte) {
  const std::string base = "ABCDEFGHIJKLMNOPQ";
  for (int edge : {0x1F, 0x20, 0x5F, 0x60, 0x61, 0x7B, 0x7F, 0x80, 0xA0, 0xDF}) {
    for (size_t at = 0; at < 9; ++at) {
      std::string text = base;
      text[at] = static_cast<char>(edge);
      for (bool terminal : {false, true}) {
        std::string alone;
        for (char c : text) alone += Encode(std::string(1, c), terminal);
        EXPECT_EQ(Encode(text, terminal), alone) << std::hex << edge << " at " << at;
      }
    }
  }
}

}  // namespace
