// Operand tokens:
//
//   0x16          end of line, prints nothing
//   0x0E + 6      numeric constant (BCD), "%.10g"; with -list the OS form
//   0x0D + 6      hexadecimal constant (BCD) in Turbo Basic, BASIC XL and XE
//   0x0F n + n    string constant, quotes doubled, ends early at 0x9B
//   0x80-0xFF     variable number token & 0x7F
//   other         a name of the active operand table, else "UNKOP<hex>"
//
// The texts of the constants, for the walk of the lines (detok/lines.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "detok/name_spelling.h"

// The low 16 bits of the integer part of a hexadecimal constant's value,
// for any double the BCD form can hold.
unsigned HexConstantBits(double value);

// The longest text a constant gets.
const size_t kConstantTextSize = 24;
// The text of a constant token's six bytes, written to `text` (which holds
// kConstantTextSize bytes, the text not ended by a 0); returns its length.
size_t ConstantText(NameSpelling spelling, int token, const unsigned char bytes[6], char* text);

// The characters of a string constant with its quotes doubled, into `out`
// (which holds 2 * length bytes): up to `length` of them or to a 0x9B,
// which is read too and not written. `read` gets how many were read;
// returns the end of what was written.
char* DoubledQuotes(const unsigned char* text, int length, char* out, int& read);
