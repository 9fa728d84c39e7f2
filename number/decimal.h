// Decimal text to the six-byte BCD form, as the interpreters' editor reads
// a number typed in a line: digits with at most one point ("12", ".5",
// "5.", "0.001"), then, when an "E" or "e" is followed by an optional sign
// and at least one digit, a power of ten ("1E+10", "1.0E-03", "8e-05").
// An "E" without digits after it is not part of the number.
//
// The value is normalised: exponent byte 64 + the power of 100, the first
// digit pair not 0, zero as six 0 bytes. Digits past the tenth place of the
// mantissa are dropped, not rounded, as the OS routine drops them; every
// number a listing prints has ten digits at most and converts exactly.
#pragma once

#include <cstddef>

enum class DecimalStatus {
  kNone,        // no digit where the number should start
  kNumber,      // bcd holds it
  kOutOfRange,  // 1E+128 or more, or below 1E-126 but not zero
};

struct DecimalRead {
  DecimalStatus status;
  size_t length;  // characters of the text that the number takes up
};

// Reads the number at the start of text[0..count).
DecimalRead ReadDecimal(const unsigned char* text, size_t count, unsigned char bcd[6]);
