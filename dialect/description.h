// The description of each dialect: one row for every token (token_row.h)
// and the facts that set the dialect apart besides its tokens. The name
// tables (tables.h), the decoders' texts, spelling and indentation, the
// detector's judgement and the tokenizer's grammar are all made from it.
//
// A dialect's rows are made of parts, in code order: the rows of a later
// part take the place of an earlier part's rows of the same code (Turbo
// Basic's CLOSE in place of Atari BASIC's; BASIC XE's statements from 0x57
// in place of BASIC XL's).
#pragma once

#include <cstdint>

#include "dialect/dialect.h"
#include "dialect/token_row.h"

// How a dialect's LIST indents the blocks its rows open and close, two
// blanks a level after the line number's own one.
enum class ListIndent : uint8_t {
  kNone,
  // Turbo Basic: a line stands at the blocks open at its start, one level
  // out when its first statement closes one or is ELSE.
  kOpenBlocks,
  // BASIC XL: every line of a block stands one level in, its opener's and
  // its closer's included: a line at the blocks open at its start, one level
  // further when a statement of it opens one. One FOR block of one real
  // program shows it; BASIC XE is taken to list as BASIC XL.
  kWholeBlocks,
};

// What sets a dialect apart besides its tokens.
struct DialectFacts {
  const char* name;    // as the banner spells it
  const char* option;  // the command line's option that selects it ("-tbs"); "" for the default
  bool blockIf;        // IF without THEN: a block, ended by ENDIF
  bool inputPrompt;    // INPUT "prompt";var
  bool stringLists;    // A$="X",B$: a string assigned from several parts
  bool stringArrays;   // A$(I;): string arrays, the index ended by kElementSemicolon
  bool labels;         // labels and procedure names (Turbo Basic)
  bool underscores;    // "_" inside names
  // Name case: names are stored in capitals and listed with every letter
  // after the first in lower case; its LIST prints keywords so too.
  bool capitalNames;
  ListIndent listIndent;
  bool shortHex;       // a hexadecimal constant is listed with as few digits as it needs
  bool extendedBanks;  // its SAVE may add extended-memory banks (LOMEM 0x00DD) after the program
  int extensionToken;  // the statement token an extension byte follows, else -1
  int maxVariables;    // how many variables a program may name
  // The operand token before a variable numbered kOneByteVariables or more,
  // which the variable token of its number less kOneByteVariables follows
  // (Turbo Basic's 0x00, for its 256 variables); -1 where none has one.
  int variablePrefix;
  // A statement keyword typed whole and a period stand for the first longer
  // keyword it begins, in code order (Turbo Basic: END. for ENDIF, as a
  // real program types it); elsewhere the period is left to what follows.
  bool periodLengthens;
};

struct DialectDescription : DialectFacts {
  Dialect dialect;
  bool hexConstants;           // "$" and hex digits: it has the constant kHexNumber
  RowSpan statements;          // in code order; extension statements after the row of their token
  RowSpan operands;            // in code order
  const int16_t* statementAt;  // 256: the index of a statement code's first row, -1 for none
  const int16_t* operandAt;    // 256: the same for an operand code
  DialectTables tables;
};

// The dialects in the order in which they are tried and preferred: of two
// that give the same result, the earlier is taken. Every later dialect
// reads the first one's tokens alike.
const Dialect kDialectOrder[] = {AtariBasic, TurboBasic, BasicXL, BasicXE};
const int kDialectCount = sizeof kDialectOrder / sizeof kDialectOrder[0];

// BASIC XE with banks has BASIC XE's description.
const DialectDescription& Describe(Dialect dialect);
// Whether the value is a dialect's (BASIC XE with banks included).
bool IsDescribed(Dialect dialect);
// Where the dialect stands in kDialectOrder, from 0.
int PlaceInOrder(Dialect dialect);

// The row of a statement token (BASIC XL's extension statement: with the
// byte after it; without one, the token's own row), or of an operand
// token; null when the dialect has none.
const TokenRow* StatementRow(const DialectDescription& d, int code, int extension = -1);
const TokenRow* OperandRow(const DialectDescription& d, int code);
// The first operand row, in code order, of exactly that name, blanks
// included; null when there is none.
const TokenRow* OperandNamed(const DialectDescription& d, const char* name);
