// How the names of statements, operands and variables are spelled in
// program lines: as the dialect prints them (DisplayName), or, with -list,
// as the interpreter's own LIST prints them:
//   - a token whose row gives its LIST spelling, as that (Turbo Basic: NOT
//     without its leading blank, "IF NOT A"; the "--" statement as its
//     thirty dashes with no blank after them; a syntax-error line as
//     "ERROR-" and three blanks);
//   - in a dialect whose names are in capitals (BASIC XL, XE), every
//     keyword (statement and operand names) with its first letter upper
//     case and every later letter lower case (" To ", " Then ", "Go to");
//   - anything else, variable names included (BASIC XL's stored DX as Dx,
//     as one real LIST text has it), as the dialect prints it.
//
// Each returns either its `name` or `buffer` holding the spelled copy.
#pragma once

#include <cstddef>

#include "dialect/dialect.h"

// The dialect of the names and whether they are spelled as its LIST spells them.
struct NameSpelling {
  Dialect dialect;
  bool listForm;
};

// The first ASCII letter upper case, every later one lower case; anything
// else stays.
const char* KeywordCase(const char* name, char* buffer, size_t size);

// The statement keyword for `token`, with the blanks that follow it.
const char* StatementSpelling(NameSpelling spelling, int token, const char* name, char* buffer, size_t size);
// The operand name for `token`.
const char* OperandSpelling(NameSpelling spelling, int token, const char* name, char* buffer, size_t size);
// A variable name, stored or a placeholder.
const char* VariableSpelling(NameSpelling spelling, const char* name, char* buffer, size_t size);
