// The token codes that the readers and writers of program lines name in
// their rules: Atari BASIC's, which every dialect keeps (their rows are in
// atari_basic_rows.h; tests/dialect/ checks each name against its row),
// and what each kind of token carries.
#pragma once

#include "dialect/dialect.h"

// Statements. REM, DATA and a line the editor could not parse, kept as
// typed, are followed by raw text up to kEndOfText.
const int kRem = 0x00;
const int kData = 0x01;
const int kSave = 0x19;
const int kImpliedLet = 0x36;
const int kSyntaxError = 0x37;
// BASIC XL's extension statement: the statement's own byte follows.
const int kXLExtension = 0x5A;

// Operands. A constant's six BCD bytes follow kNumber, and kHexNumber
// where the dialect has hexadecimal constants; a length byte and the
// characters follow kString.
const int kHexNumber = 0x0D;
const int kNumber = 0x0E;
const int kString = 0x0F;
const int kComma = 0x12;  // between a statement's arguments
const int kColon = 0x14;  // the end of a statement
const int kSemicolon = 0x15;
const int kEndOfLine = 0x16;
const int kTo = 0x19;
const int kStep = 0x1A;
const int kThen = 0x1B;
const int kChannel = 0x1C;  // "#" before a channel
// "<=", "<>", ">=", "<", ">", "=" in this order, after a numeric operand
// and after a string one.
const int kNumericRelations = 0x1D;
const int kStringRelations = 0x2F;
const int kPlus = 0x25;  // between two operands
const int kMinus = 0x26;
const int kNot = 0x28;
const int kOpen = 0x2B;   // "(" around an expression
const int kClose = 0x2C;  // every ")"
const int kAssignNumber = 0x2D;
const int kAssignString = 0x2E;
const int kUnaryPlus = 0x35;  // a sign before an operand
const int kUnaryMinus = 0x36;
const int kSubstring = 0x37;
const int kElement = 0x38;
const int kDimArray = 0x39;
const int kFunctionOpen = 0x3A;
const int kDimString = 0x3B;
const int kInnerComma = 0x3C;  // inside a subscript or argument list
// BASIC XE's ";" after the index of a string-array element.
const int kElementSemicolon = 0x59;
const int kFirstVariable = 0x80;
// A variable token names one of the first this many variables; Turbo Basic
// names the next as many with a prefix (DialectFacts::variablePrefix).
const int kOneByteVariables = 0x100 - kFirstVariable;

// What ends REM, DATA and syntax-error text, and a string constant early:
// ATASCII's end of line.
const int kEndOfText = 0x9B;

// The six bytes of a BCD number follow a constant token.
const int kConstantBytes = 6;

// A statement token followed by raw text instead of operands.
inline bool IsTextStatement(int token) { return token == kRem || token == kData || token == kSyntaxError; }

// An operand token followed by a six-byte constant, in `dialect`.
bool IsConstantToken(Dialect dialect, int token);

// Whether BASIC XL's extension byte follows the statement token.
bool HasExtensionByte(Dialect dialect, int token);
