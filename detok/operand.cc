#include "detok/operand.h"

#include <cstdint>
#include <cstring>

#include "dialect/description.h"
#include "dialect/tokens.h"
#include "number/bcd.h"
#include "number/bcd_text.h"
#include "number/os_form.h"

namespace {

// "$%X" with at least `digits` digits, for 16 bits.
size_t HexText(unsigned bits, int digits, char* out) {
  char text[8];
  char* end = text + sizeof text;
  char* at = end;
  do {
    *--at = "0123456789ABCDEF"[bits & 0x0F];
    bits >>= 4;
  } while (bits != 0 || end - at < digits);
  *--at = '$';
  size_t length = static_cast<size_t>(end - at);
  memcpy(out, at, length);
  return length;
}

}  // namespace

unsigned HexConstantBits(double value) {
  // The low 16 bits of the magnitude's integer part, negated for a negative
  // value. Below 2^63 the integer conversion truncates exactly; above, the
  // double is a whole number m * 2^shift with shift >= 11, read from its bits.
  double magnitude = value < 0 ? -value : value;
  unsigned low;
  if (magnitude < 9223372036854775808.0) {
    low = static_cast<unsigned>(static_cast<uint64_t>(magnitude) & 0xFFFF);
  } else {
    uint64_t bits;
    memcpy(&bits, &magnitude, sizeof bits);
    int shift = static_cast<int>(bits >> 52) - 1075;
    uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    low = shift >= 16 ? 0 : static_cast<unsigned>((mantissa << shift) & 0xFFFF);
  }
  return value < 0 ? (0x10000 - low) & 0xFFFF : low;
}

static_assert(kConstantTextSize >= kBcdTextSize && kConstantTextSize >= kOsNumberSize,
              "every constant's text");

size_t ConstantText(NameSpelling spelling, int token, const unsigned char bytes[6], char* text) {
  if (token == kNumber && spelling.listForm) return static_cast<size_t>(OsNumberForm(bytes, text));
  if (token == kNumber) return static_cast<size_t>(BcdText(bytes, text));
  unsigned bits = HexConstantBits(BcdValue(bytes));
  // "$%X" where the dialect lists as few digits as it needs (Turbo Basic),
  // "$%02X" or, above 0xFF, "$%04X" elsewhere and in the interpreter's own
  // LIST form.
  const bool shortest = Describe(spelling.dialect).shortHex && !spelling.listForm;
  return HexText(bits, shortest ? 1 : bits <= 0xFF ? 2 : 4, text);
}

char* DoubledQuotes(const unsigned char* text, int length, char* out, int& read) {
  int i = 0;
  while (i < length) {
    unsigned char c = text[i++];
    if (c == kEndOfText) break;
    if (c == '"') *out++ = '"';
    *out++ = static_cast<char>(c);
  }
  read = i;
  return out;
}
