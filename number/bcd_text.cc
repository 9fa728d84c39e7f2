#include "number/bcd_text.h"

#include <cstdint>
#include <cstdio>

#include "number/bcd.h"

int BcdText(const unsigned char bytes[6], char text[kBcdTextSize]) {
  // A nibble above 9 carries into bit 4 of itself plus 6: all ten nibbles
  // at once, one to a byte of two words.
  uint64_t packed = 0;
  for (int i = 1; i < 6; ++i) packed |= static_cast<uint64_t>(bytes[i]) << (8 * (i - 1));
  const uint64_t kNibbles = 0x0F0F0F0F0F, kSix = 0x0606060606, kCarry = 0x1010101010;
  if ((((packed & kNibbles) + kSix) | (((packed >> 4) & kNibbles) + kSix)) & kCarry) {
    return snprintf(text, kBcdTextSize, "%.10g", BcdValue(bytes));
  }
  char digits[10];
  for (int i = 0; i < 5; ++i) {
    digits[2 * i] = static_cast<char>('0' + (bytes[i + 1] >> 4));
    digits[2 * i + 1] = static_cast<char>('0' + (bytes[i + 1] & 0x0F));
  }
  int first = 0;
  while (first < 10 && digits[first] == '0') ++first;
  if (bytes[0] == 0 || first == 10) {
    text[0] = '0';
    text[1] = '\0';
    return 1;
  }
  // The significant digits, without the zeros that end them.
  const char* d = digits + first;
  int count = 10 - first;
  int kept = count;
  while (d[kept - 1] == '0') --kept;
  // m * 10^k with m = the digits; x is the power of ten of the first digit.
  int k = 2 * (bytes[0] & 0x7F) - 136;
  int x = count - 1 + k;

  char* out = text;
  if (bytes[0] & 0x80) *out++ = '-';
  if (x < -4 || x >= 10) {
    *out++ = d[0];
    if (kept > 1) {
      *out++ = '.';
      for (int i = 1; i < kept; ++i) *out++ = d[i];
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    int power = x < 0 ? -x : x;
    if (power >= 100) *out++ = static_cast<char>('0' + power / 100);
    *out++ = static_cast<char>('0' + power / 10 % 10);
    *out++ = static_cast<char>('0' + power % 10);
  } else if (x >= 0) {
    for (int i = 0; i <= x; ++i) *out++ = i < count ? d[i] : '0';
    if (kept > x + 1) {
      *out++ = '.';
      for (int i = x + 1; i < kept; ++i) *out++ = d[i];
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > x; --i) *out++ = '0';
    for (int i = 0; i < kept; ++i) *out++ = d[i];
  }
  *out = '\0';
  return static_cast<int>(out - text);
}
