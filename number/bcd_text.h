// A BCD number as the listing prints it: the text "%.10g" gives for
// BcdValue(bytes), built from the stored digits instead of by printf.
//
// The stored digits are exact: the value is m * 10^k for a whole m of at
// most ten digits, and the double BcdValue returns lies within a few units
// in its last place of that, far closer than rounding to ten digits could
// notice. So the ten-digit text of the double is the digits of m, placed
// by k. Nibbles above 9 make m a sum that may have eleven digits; those
// numbers are left to printf.
#pragma once

#include <cstdint>
#include <cstring>

// Room for the longest text: a sign, ten digits, a point, "e+127".
const int kBcdTextSize = 24;

// Writes the text and its terminating 0 into text; returns its length.
int BcdText(const unsigned char bytes[6], char text[kBcdTextSize]);

// The two digit characters of each BCD byte.
struct BcdPairs {
  char text[256][2];
  constexpr BcdPairs() : text() {
    for (int b = 0; b < 256; ++b) {
      text[b][0] = static_cast<char>('0' + (b >> 4));
      text[b][1] = static_cast<char>('0' + (b & 0x0F));
    }
  }
};
inline constexpr BcdPairs kBcdPairs;

// What WholeBcdText may write: a sign and ten digits.
const int kWholeBcdRoom = 11;
static_assert(kWholeBcdRoom <= kBcdTextSize, "BcdText's text holds what WholeBcdText writes");

// The same text for a whole number of one to five digit pairs with no
// digit after the point, most constants of a program, written to `out`
// (without the 0); returns its length, or 0, writing nothing, for any
// other number. It may write up to kWholeBcdRoom bytes, past its length.
// Inline, always: it is the common case, in the walk's hottest loop.
__attribute__((always_inline)) inline int WholeBcdText(const unsigned char bytes[6], char* out) {
  int pairs = (bytes[0] & 0x7F) - 0x3F;
  if (pairs < 1 || pairs > 5 || bytes[1] == 0) return 0;
  uint32_t low = static_cast<uint32_t>(bytes[2]) << 24 | static_cast<uint32_t>(bytes[3]) << 16 |
                 static_cast<uint32_t>(bytes[4]) << 8 | bytes[5];
  uint64_t m = static_cast<uint64_t>(bytes[1]) << 32 | low;
  // No digit after the point, and no nibble above 9 (which carries into
  // bit 4 of itself plus 6) before it.
  const uint64_t kNibbles = 0x0F0F0F0F0F, kSix = 0x0606060606, kCarry = 0x1010101010;
  if ((m & ((uint64_t{1} << (8 * (5 - pairs))) - 1)) != 0 ||
      ((((m & kNibbles) + kSix) | (((m >> 4) & kNibbles) + kSix)) & kCarry) != 0) {
    return 0;
  }
  // Every pair is written, the zero pairs past the point too, and the
  // length counts those that belong: no branch on the digits.
  int negative = bytes[0] >> 7;
  int leadingZero = bytes[1] < 0x10;
  out[0] = '-';
  char* at = out + negative;
  memcpy(at, kBcdPairs.text[bytes[1]] + leadingZero, 2);
  at += 2 - leadingZero;
  memcpy(at, kBcdPairs.text[bytes[2]], 2);
  memcpy(at + 2, kBcdPairs.text[bytes[3]], 2);
  memcpy(at + 4, kBcdPairs.text[bytes[4]], 2);
  memcpy(at + 6, kBcdPairs.text[bytes[5]], 2);
  return negative + 2 * pairs - leadingZero;
}
