#include "atascii/from_utf8.h"

#include <cstring>

#include "atascii/glyphs.h"

namespace {

struct Entry {
  char32_t point;
  unsigned char byte;
};

// The glyphs beyond ASCII and every picture, sorted by code point, for a
// binary search. ASCII glyphs are their own bytes and never looked up.
struct Table {
  Entry entries[256];
  int count = 0;
};

constexpr Table MakeTable(bool pictures) {
  Table t{};
  for (int b = 0; b < 256; ++b) {
    char32_t c = 0;
    if (pictures && b >= 0x80) c = kAtasciiGlyphs[b].picture;
    if (!pictures && b < 0x80 && kAtasciiGlyphs[b].glyph >= 0x80) c = kAtasciiGlyphs[b].glyph;
    if (c == 0) continue;
    int at = t.count++;
    while (at > 0 && t.entries[at - 1].point > c) {
      t.entries[at] = t.entries[at - 1];
      --at;
    }
    t.entries[at] = Entry{c, static_cast<unsigned char>(b)};
  }
  return t;
}

constexpr Table kGlyphs = MakeTable(false);
constexpr Table kPictures = MakeTable(true);

int Find(const Table& table, char32_t c) {
  int low = 0, high = table.count;
  while (low < high) {
    int middle = (low + high) / 2;
    if (table.entries[middle].point < c) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < table.count && table.entries[low].point == c ? table.entries[low].byte : -1;
}

// Which ASCII characters are the glyphs of their own bytes.
constexpr bool AsciiIsItself(int c) {
  return c >= 0x20 && c < 0x7F && kAtasciiGlyphs[c].glyph == static_cast<char32_t>(c);
}

bool Starts(const unsigned char* text, size_t count, const char* what) {
  size_t length = strlen(what);
  return count >= length && memcmp(text, what, length) == 0;
}

}  // namespace

size_t DecodeUtf8Char(const unsigned char* text, size_t count, char32_t* point) {
  if (count == 0) return 0;
  unsigned char lead = text[0];
  int more;
  if (lead < 0x80) {
    *point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
  } else {
    return 0;
  }
  if (count <= static_cast<size_t>(more)) return 0;
  char32_t c = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    unsigned char next = text[k];
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *point = c;
  return static_cast<size_t>(more) + 1;
}

int ByteOfGlyph(char32_t c) {
  if (c < 0x80) return AsciiIsItself(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  return Find(kGlyphs, c);
}

int ByteOfPicture(char32_t c) { return c < 0x80 ? -1 : Find(kPictures, c); }

bool AtasciiFromUtf8(const unsigned char* text, size_t count, unsigned char* out, size_t* written,
                     uint32_t* columns, Utf8TextFault* fault, bool tabAsByte) {
  size_t used = 0;
  uint32_t column = 0;
  unsigned char inverse = 0;
  size_t at = 0;
  while (at < count) {
    unsigned char c = text[at];
    // Most of a listing is printable ASCII: its own byte.
    if (c >= 0x20 && c < 0x7F && c != '{' && c != 0x1B) {
      if (columns) columns[used] = column;
      out[used++] = static_cast<unsigned char>(c | inverse);
      ++at;
      ++column;
      continue;
    }
    if (c == '{' && Starts(text + at, count - at, "{inv}")) {
      inverse ^= 0x80;
      at += 5;
      column += 5;
      continue;
    }
    if (c == 0x1B && Starts(text + at, count - at, "\x1B[7m")) {
      inverse = 0x80;
      at += 4;
      column += 4;
      continue;
    }
    if (c == 0x1B && Starts(text + at, count - at, "\x1B[27m")) {
      inverse = 0;
      at += 5;
      column += 5;
      continue;
    }
    // A TAB is no glyph, so never inverse.
    if (c == '\t' && tabAsByte) {
      if (columns) columns[used] = column;
      out[used++] = c;
      ++at;
      ++column;
      continue;
    }
    if (c == '{') {
      if (columns) columns[used] = column;
      out[used++] = static_cast<unsigned char>(c | inverse);
      ++at;
      ++column;
      continue;
    }
    char32_t point = 0;
    size_t length = DecodeUtf8Char(text + at, count - at, &point);
    int byte = -1;
    if (length > 0) {
      byte = ByteOfPicture(point);
      if (byte < 0) {
        byte = ByteOfGlyph(point);
        if (byte >= 0) byte |= inverse;
      }
    }
    if (byte < 0) {
      *fault = Utf8TextFault{at, length > 0 ? point : 0};
      *written = used;
      return false;
    }
    if (columns) columns[used] = column;
    out[used++] = static_cast<unsigned char>(byte);
    at += length;
    ++column;
  }
  *written = used;
  return true;
}
