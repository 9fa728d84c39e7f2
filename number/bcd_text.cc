#include "number/bcd_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "number/bcd.h"

int BcdText(const unsigned char bytes[6], char text[kBcdTextSize]) {
  // The ten digits, first digit highest; a nibble above 9 carries into bit
  // 4 of itself plus 6: all ten nibbles at once, one to a byte of two words.
  uint32_t low = static_cast<uint32_t>(bytes[2]) << 24 | static_cast<uint32_t>(bytes[3]) << 16 |
                 static_cast<uint32_t>(bytes[4]) << 8 | bytes[5];
  uint64_t m = static_cast<uint64_t>(bytes[1]) << 32 | low;
  const uint64_t kNibbles = 0x0F0F0F0F0F, kSix = 0x0606060606, kCarry = 0x1010101010;
  if ((((m & kNibbles) + kSix) | (((m >> 4) & kNibbles) + kSix)) & kCarry) {
    return snprintf(text, kBcdTextSize, "%.10g", BcdValue(bytes));
  }
  if (bytes[0] == 0 || m == 0) {
    text[0] = '0';
    text[1] = '\0';
    return 1;
  }
  int whole = WholeBcdText(bytes, text);
  if (whole > 0) {
    text[whole] = '\0';
    return whole;
  }
  // Room past the ten digits, so that runs of them are copied ten at a
  // time, whatever follows.
  char digits[20] = {};
  for (int i = 0; i < 5; ++i) memcpy(digits + 2 * i, kBcdPairs.text[bytes[i + 1]], 2);
  // Zero digits before the first and after the last significant one.
  int first = (__builtin_clzll(m) - 24) / 4;
  int last = 9 - __builtin_ctzll(m) / 4;
  // The significant digits, without the zeros that end them.
  const char* d = digits + first;
  int count = 10 - first;
  int kept = last - first + 1;
  // m * 10^k with m = the digits; x is the power of ten of the first digit.
  int k = 2 * (bytes[0] & 0x7F) - 136;
  int x = count - 1 + k;

  char* out = text;
  if (bytes[0] & 0x80) *out++ = '-';
  if (x < -4 || x >= 10) {
    *out++ = d[0];
    if (kept > 1) {
      *out++ = '.';
      memcpy(out, d + 1, 10);
      out += kept - 1;
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    int power = x < 0 ? -x : x;
    if (power >= 100) *out++ = static_cast<char>('0' + power / 100);
    *out++ = static_cast<char>('0' + power / 10 % 10);
    *out++ = static_cast<char>('0' + power % 10);
  } else if (x >= 0) {
    // x + 1 digits before the point, zeros past the ten.
    int whole = x + 1 < count ? x + 1 : count;
    memcpy(out, d, 10);
    out += whole;
    for (int i = whole; i <= x; ++i) *out++ = '0';
    if (kept > x + 1) {
      *out++ = '.';
      memcpy(out, d + x + 1, 10);
      out += kept - x - 1;
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > x; --i) *out++ = '0';
    memcpy(out, d, 10);
    out += kept;
  }
  *out = '\0';
  return static_cast<int>(out - text);
}
