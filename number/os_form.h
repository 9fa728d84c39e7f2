// The text the OS floating-point routine makes of a BCD number, built
// straight from the stored digits, with no double in between.
//
// With the exponent byte's low seven bits from 0x3F to 0x44 (0.01 <= |x| <
// 1E+10) the number prints as plain decimal: a digit before the point
// always, trailing zeros and a bare point dropped (0.5, 1000). Otherwise it
// prints as mantissa, "E", sign and at least two exponent digits:
//   first digit not 0:  d0.d1..d9 with at least one decimal kept, exponent
//                       odd (1.0E-03, 8.33E-03)
//   first digit 0:      d1.d2..d9, a bare point dropped, exponent even
//                       (1E-04, 1.5E+10)
// Bit 7 of the exponent byte puts a "-" in front. An exponent byte of 0 or
// ten zero digits print as 0. A digit nibble above 9, which only a damaged
// file holds, prints as the character that far after '0' (':' to '?').
#pragma once

#include <cstddef>

// A sign, ten digits, a point, "E", a sign and three exponent digits fit.
constexpr size_t kOsNumberSize = 20;

// Writes the text, ended by a 0 byte, and returns its length.
int OsNumberForm(const unsigned char bytes[6], char text[kOsNumberSize]);
