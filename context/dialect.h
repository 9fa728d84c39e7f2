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
// operandNames[t - firstOperandToken]. The names themselves live with the
// decoders.
struct DialectTables {
  const char* const* statementNames;
  const char* const* operandNames;
  int statementCount;
  int operandCount;
  int firstOperandToken;
};
