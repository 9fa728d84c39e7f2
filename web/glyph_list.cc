// Writes the code points the listing font must hold, one a line in hex:
// printable ASCII, in which the tool writes everything but Atari text, and
// every glyph and picture of the ATASCII table. web/build.sh runs it under
// node and makes the font subset from the list.
#include <cstdio>
#include <set>

#include "atascii/glyphs.h"

int main() {
  std::set<char32_t> points;
  for (char32_t c = 0x20; c < 0x7F; ++c) points.insert(c);
  for (int byte = 0; byte < 256; ++byte) {
    // The line end has no glyph.
    if (byte == 0x9B) continue;
    points.insert(kAtasciiGlyphs[byte].glyph);
    if (kAtasciiGlyphs[byte].picture) points.insert(kAtasciiGlyphs[byte].picture);
  }
  for (char32_t c : points) printf("%04X\n", static_cast<unsigned>(c));
  return 0;
}
