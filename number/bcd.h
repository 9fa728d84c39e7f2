// Module number/: the six-byte BCD numbers of the program file, as values
// and in the OS text form. Uses stream/.
//
// Six-byte BCD floating point numbers.
//
// Byte 0: bit 7 the sign, bits 0-6 the power of 100 in excess-64 form; a
// whole byte of 0 is the value zero. Bytes 1-5: ten BCD digits, high nibble
// first, the decimal point after the first byte's two digits. Nibbles above
// 9 are taken at their binary value.
#pragma once

#include "stream/genfile.h"

// Consumes exactly six bytes and returns the nearest double.
double ReadBcd(CGenFile& stream);

// The same conversion over bytes already read.
double BcdValue(const unsigned char bytes[6]);
