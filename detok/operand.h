// Operand tokens, one at a time.
//
//   0x16          end of line, prints nothing
//   0x0E + 6      numeric constant (BCD), "%.10g"; with -list the OS form
//   0x0D + 6      hexadecimal constant (BCD) in Turbo Basic, BASIC XL and XE
//   0x0F n + n    string constant, quotes doubled, ends early at 0x9B
//   0x80-0xFF     variable number token & 0x7F
//   other         a name of the active operand table, else "UNKOP<hex>"
#pragma once

#include <cstddef>
#include <cstdint>

#include "stream/genfile.h"

// 1 when decoded; 0 when the input ended inside the operand (reported).
// The token byte read goes to *tokenRead when that is given.
int DecodeOperand(CGenFile& stream, int32_t stmtEnd, int* tokenRead = nullptr);

// The low 16 bits of the integer part of a hexadecimal constant's value,
// for any double the BCD form can hold.
unsigned HexConstantBits(double value);

// Whether an operand token is a constant followed by six bytes, in the
// run's dialect.
bool IsConstantToken(int token);
// The longest text a constant gets.
const size_t kConstantTextSize = 24;
// The text of a constant token's six bytes, written to `text` (which holds
// kConstantTextSize bytes, the text not ended by a 0); returns its length.
size_t ConstantText(int token, const unsigned char bytes[6], char* text);
