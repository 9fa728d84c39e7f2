#include "number/os_form.h"

namespace {

const int kBias = 64;
// Powers of 100 that print as plain decimal: 0.01 up to 99999999.99.
const int kLowestPlain = -1;
const int kHighestPlain = 4;

char* Copy(char* out, const char* from, const char* to) {
  while (from < to) *out++ = *from++;
  return out;
}

// The last digit worth printing: trailing zeros go, down to `keep`.
const char* TrimmedEnd(const char* digits, const char* keep) {
  const char* end = digits + 10;
  while (end > keep && end[-1] == '0') --end;
  return end;
}

}  // namespace

int OsNumberForm(const unsigned char bytes[6], char text[kOsNumberSize]) {
  char digits[10];
  bool allZero = true;
  for (int i = 0; i < 5; ++i) {
    unsigned char pair = bytes[i + 1];
    digits[2 * i] = static_cast<char>('0' + (pair >> 4));
    digits[2 * i + 1] = static_cast<char>('0' + (pair & 0x0F));
    if (pair != 0) allZero = false;
  }
  char* out = text;
  if (bytes[0] == 0 || allZero) {
    *out++ = '0';
    *out = '\0';
    return 1;
  }
  if (bytes[0] & 0x80) *out++ = '-';
  int power = (bytes[0] & 0x7F) - kBias;  // of 100

  if (power >= kLowestPlain && power <= kHighestPlain) {
    const char* point = digits + 2 + 2 * power;
    const char* first = digits;
    while (first < point && *first == '0') ++first;
    if (first == point) {
      *out++ = '0';
    } else {
      out = Copy(out, first, point);
    }
    const char* end = TrimmedEnd(digits, point);
    if (end > point) {
      *out++ = '.';
      out = Copy(out, point, end);
    }
  } else {
    // d0d1.d2..d9 x 100^power: a first digit of 0 leaves the mantissa at
    // d1 and the exponent even; otherwise the point moves after d0.
    int exponent = 2 * power;
    const char* lead = digits;
    if (*lead == '0') {
      ++lead;
    } else {
      ++exponent;
    }
    *out++ = *lead;
    const char* end = TrimmedEnd(digits, lead + 1);
    if (lead == digits && end == lead + 1) ++end;  // the "0" of 1.0E-03
    if (end > lead + 1) {
      *out++ = '.';
      out = Copy(out, lead + 1, end);
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  }
  *out = '\0';
  return static_cast<int>(out - text);
}
