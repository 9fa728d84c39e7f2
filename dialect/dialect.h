// Module dialect/: the four BASICs that share one token scheme, described
// once (description.h): a row for every token of each, the facts that set
// each apart, and the name tables, the token codes common to all of them
// and the case names take in their program lines, made from it. Read by
// the decoders, the detector and the tokenizer alike. Uses no other module.
//
// The BASICs that saved a program, and the shape of their token tables.
#pragma once

enum Dialect {
  AtariBasic = 0,
  TurboBasic = 1,
  BasicXL = 2,
  BasicXE = 3,
  // BASIC XE, as a listing names a file saved with extended-memory banks;
  // whether a file has them is its layout's (program/layout.h).
  BasicXEExtended = 4,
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
// dialects whose names are stored in capitals: BASIC XL and XE).
bool LowersNames(Dialect dialect);
