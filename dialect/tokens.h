// The token codes that every reader and writer of a program's lines shares:
// the same in all four dialects, and what each kind of token carries.
#pragma once

#include "dialect/dialect.h"

// Statements whose text runs raw to kEndOfText: REM, DATA, and a line the
// editor could not parse, kept as typed.
const int kRem = 0x00;
const int kData = 0x01;
const int kSyntaxError = 0x37;
// BASIC XL's extension statement: the statement's own token follows.
const int kXLExtension = 0x5A;

// Operands. A constant's six BCD bytes follow kNumber, and kHexNumber
// outside Atari BASIC; a length byte and the characters follow kString.
const int kHexNumber = 0x0D;
const int kNumber = 0x0E;
const int kString = 0x0F;
const int kColon = 0x14;  // the end of a statement
const int kEndOfLine = 0x16;
const int kFirstVariable = 0x80;

// What ends REM, DATA and syntax-error text, and a string constant early.
const int kEndOfText = 0x9B;

// The six bytes of a BCD number follow a constant token.
const int kConstantBytes = 6;

// A statement token followed by raw text instead of operands.
inline bool IsTextStatement(int token) { return token == kRem || token == kData || token == kSyntaxError; }

// An operand token followed by a six-byte constant, in `dialect`.
inline bool IsConstantToken(Dialect dialect, int token) {
  return token == kNumber || (token == kHexNumber && dialect != AtariBasic);
}

// Whether BASIC XL's extension byte follows the statement token.
inline bool HasExtensionByte(Dialect dialect, int token) {
  return token == kXLExtension && dialect == BasicXL;
}
