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

// Room for the longest text: a sign, ten digits, a point, "e+127".
const int kBcdTextSize = 24;

// Writes the text and its terminating 0 into text; returns its length.
int BcdText(const unsigned char bytes[6], char text[kBcdTextSize]);
