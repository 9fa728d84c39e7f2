// Module dialect/: the four BASICs that share one token scheme: their
// statement and operand name tables, the token codes common to all of them
// and the form names take in their program lines. Read by the decoders and
// the tokenizer alike. Uses no other module.
//
// The BASICs that saved a program, and the shape of their token tables.
#pragma once

enum Dialect {
  AtariBasic = 0,
  TurboBasic = 1,
  BasicXL = 2,
  BasicXE = 3,
  BasicXEExtended = 4,  // BASIC XE saved with extended-memory banks; set from the header
};

// The statement and operand names of one dialect. A statement token indexes
// statementNames from 0; an operand token t names
// operandNames[t - firstOperandToken].
struct DialectTables {
  const char* const* statementNames;
  const char* const* operandNames;
  int statementCount;
  int operandCount;
  int firstOperandToken;
};

// "Atari Basic", "Turbo Basic", "Basic XL" or "Basic XE", as the banner
// spells them; BASIC XE with banks is "Basic XE".
const char* DialectName(Dialect dialect);

// Whether names print with every capital after the first lower-cased (the
// BASIC XL and XE family).
inline bool LowersNames(Dialect dialect) {
  return dialect == BasicXL || dialect == BasicXE || dialect == BasicXEExtended;
}
