#include "number/decimal.h"

#include <cstring>

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

const int kMantissaDigits = 10;
// Beyond this the exponent is out of range whatever the digits; the bound
// keeps the sums below from overflowing.
const long kExponentCap = 100000;

}  // namespace

DecimalRead ReadDecimal(const unsigned char* text, size_t count, unsigned char bcd[6]) {
  // The significant digits (leading zeros skipped), a '0' kept in front
  // for the pair alignment, and where the point falls among them.
  unsigned char digits[kMantissaDigits + 1];
  int kept = 0;
  bool nonzero = false;
  long pointAt = 0;  // power of ten of the first significant digit, plus one
  bool anyDigit = false, point = false;
  size_t at = 0;
  for (; at < count; ++at) {
    unsigned char c = text[at];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (!nonzero && c == '0') {
      if (point && pointAt > -kExponentCap) --pointAt;
      continue;
    }
    if (!nonzero) nonzero = true;
    if (!point && pointAt < kExponentCap) ++pointAt;
    if (kept < kMantissaDigits) digits[kept++] = static_cast<unsigned char>(c - '0');
  }
  if (!anyDigit) return {DecimalStatus::kNone, 0};

  if (at < count && (text[at] == 'E' || text[at] == 'e')) {
    size_t e = at + 1;
    bool negative = false;
    if (e < count && (text[e] == '+' || text[e] == '-')) negative = text[e++] == '-';
    if (e < count && IsDigit(text[e])) {
      long power = 0;
      for (; e < count && IsDigit(text[e]); ++e) {
        if (power < kExponentCap) power = power * 10 + (text[e] - '0');
      }
      pointAt += negative ? -power : power;
      at = e;
    }
  }
  memset(bcd, 0, 6);
  if (!nonzero) return {DecimalStatus::kNumber, at};

  // The value is 0.d1d2... * 10^pointAt. The first digit stands at
  // 10^(pointAt - 1); an even power starts its pair with a 0 digit.
  long first = pointAt - 1;
  long pairs = first % 2 == 0 ? first / 2 : (first - 1) / 2;
  unsigned char mantissa[kMantissaDigits] = {};
  int shift = first % 2 == 0 ? 1 : 0;
  for (int i = 0; i < kept && i + shift < kMantissaDigits; ++i) mantissa[i + shift] = digits[i];
  long exponent = 64 + pairs;
  // An exponent byte of 0 is the value zero, whatever the digits.
  if (exponent < 1 || exponent > 0x7F) return {DecimalStatus::kOutOfRange, at};
  bcd[0] = static_cast<unsigned char>(exponent);
  for (int b = 0; b < 5; ++b)
    bcd[1 + b] = static_cast<unsigned char>(mantissa[2 * b] << 4 | mantissa[2 * b + 1]);
  return {DecimalStatus::kNumber, at};
}
