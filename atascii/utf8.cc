#include "atascii/utf8.h"

#include <cstdint>
#include <cstring>

#include "atascii/glyphs.h"

namespace {

struct Utf8Glyph {
  char bytes[4];
  unsigned char size;  // 0: none
};

constexpr Utf8Glyph Encode(char32_t c) {
  Utf8Glyph g{};
  if (c < 0x80) {
    g.bytes[0] = static_cast<char>(c);
    g.size = 1;
  } else if (c < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 2;
  } else if (c < 0x10000) {
    g.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 3;
  } else {
    g.bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    g.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    g.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    g.size = 4;
  }
  return g;
}

struct Utf8Tables {
  Utf8Glyph glyph[256];
  Utf8Glyph picture[256];
};

// An inverse byte is written with the glyph of byte & 0x7F. For 0x9B, the
// line end, that is the reversed ESC glyph: it stands inside a text only
// where a damaged name holds it, and must not become a line feed there.
constexpr Utf8Tables MakeTables() {
  Utf8Tables t{};
  for (int b = 0; b < 256; ++b) {
    t.glyph[b] = Encode(kAtasciiGlyphs[b & 0x7F].glyph);
    if (kAtasciiGlyphs[b].picture != 0) t.picture[b] = Encode(kAtasciiGlyphs[b].picture);
  }
  return t;
}

constexpr Utf8Tables kUtf8 = MakeTables();

// The table keeps the promises the forms rely on.
constexpr bool GlyphsAreNotControls() {
  for (int b = 0; b < 256; ++b) {
    char32_t c = kAtasciiGlyphs[b & 0x7F].glyph;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '{') return false;
  }
  return true;
}
static_assert(GlyphsAreNotControls(), "a glyph would be a control character or the marker's brace");

constexpr bool InverseRowsRepeatTheirNormalGlyph() {
  for (int b = 0x80; b < 256; ++b) {
    if (b != 0x9B && kAtasciiGlyphs[b].glyph != kAtasciiGlyphs[b & 0x7F].glyph) return false;
  }
  return true;
}
static_assert(InverseRowsRepeatTheirNormalGlyph(), "an inverse row differs from its normal glyph");

inline char* Put(char* out, const Utf8Glyph& g) {
  memcpy(out, g.bytes, sizeof g.bytes);  // one store; only g.size bytes count
  return out + g.size;
}

template <size_t N>
inline char* Put(char* out, const char (&text)[N]) {
  memcpy(out, text, N - 1);
  return out + N - 1;
}

const char kPlainMarker[] = "{inv}";
const char kReverseOn[] = "\x1B[7m";
const char kReverseOff[] = "\x1B[27m";

// Space to underscore, most of a program's text, are their own glyphs.
constexpr bool PrintableAsciiIsItself() {
  for (int b = 0x20; b < 0x60; ++b) {
    if (kUtf8.glyph[b].size != 1 || kUtf8.glyph[b].bytes[0] != static_cast<char>(b)) return false;
  }
  return true;
}
static_assert(PrintableAsciiIsItself(), "a byte from 0x20 to 0x5F is not its own glyph");

// Whether each of eight bytes lies from 0x20 to 0x5F. Below 0x80, adding
// 0x60 sets bit 7 from 0x20 on and adding 0x20 from 0x60 on, and neither
// carries into the next byte.
inline bool EightAreThemselves(uint64_t eight) {
  const uint64_t kHigh = 0x8080808080808080;
  return (eight & kHigh) == 0 && ((eight + 0x6060606060606060) & kHigh) == kHigh &&
         ((eight + 0x2020202020202020) & kHigh) == 0;
}

// Walks the text run by run; `run` writes one run of inverse bytes.
template <typename WriteRun>
size_t Walk(const unsigned char* text, size_t count, char* out, WriteRun run) {
  char* start = out;
  size_t i = 0;
  while (i < count) {
    uint64_t eight;
    if (i + sizeof eight <= count && (memcpy(&eight, text + i, sizeof eight), EightAreThemselves(eight))) {
      memcpy(out, &eight, sizeof eight);
      out += sizeof eight;
      i += sizeof eight;
      continue;
    }
    if (text[i] < 0x80) {
      out = Put(out, kUtf8.glyph[text[i++]]);
      continue;
    }
    size_t end = i + 1;
    while (end < count && text[end] >= 0x80) ++end;
    out = run(text + i, text + end, out);
    i = end;
  }
  return static_cast<size_t>(out - start);
}

char* Glyphs(const unsigned char* from, const unsigned char* to, char* out) {
  for (; from < to; ++from) out = Put(out, kUtf8.glyph[*from]);
  return out;
}

}  // namespace

size_t AtasciiToPlain(const unsigned char* text, size_t count, char* out) {
  return Walk(text, count, out, [](const unsigned char* from, const unsigned char* to, char* out) {
    bool pictures = true;
    for (const unsigned char* c = from; c < to && pictures; ++c) pictures = kUtf8.picture[*c].size != 0;
    if (pictures) {
      for (; from < to; ++from) out = Put(out, kUtf8.picture[*from]);
      return out;
    }
    out = Put(out, kPlainMarker);
    out = Glyphs(from, to, out);
    return Put(out, kPlainMarker);
  });
}

size_t AtasciiToTerminal(const unsigned char* text, size_t count, char* out) {
  return Walk(text, count, out, [](const unsigned char* from, const unsigned char* to, char* out) {
    out = Put(out, kReverseOn);
    out = Glyphs(from, to, out);
    return Put(out, kReverseOff);
  });
}
