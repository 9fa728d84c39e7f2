// How names are spelled in program lines: in the default form of the
// dialect (DisplayName), or, with -list, as the interpreter's own LIST
// prints them.
//
//   Turbo Basic   NOT without its leading blank ("IF NOT A"), the "--"
//                 statement as its thirty dashes with no blank after them,
//                 a syntax-error line as "ERROR-" and three blanks
//   BASIC XL, XE  every keyword (statement and operand names) with its first
//                 letter upper case and every later letter lower case
//                 (" To ", " Then ", "Go to"); variable names as stored
//   Atari BASIC   unchanged
//
// Each returns either its `name` or `buffer` holding the spelled copy.
#pragma once

#include <cstddef>

#include "dialect/dialect.h"

// The dialect of the names and whether they take the LIST form.
struct NameForm {
  Dialect dialect;
  bool listForm;
};

// The first ASCII letter upper case, every later one lower case; anything
// else stays.
const char* KeywordCase(const char* name, char* buffer, size_t size);

// The statement keyword for `token`, with the blanks that follow it.
const char* StatementSpelling(NameForm form, int token, const char* name, char* buffer, size_t size);
// The operand name for `token`.
const char* OperandSpelling(NameForm form, int token, const char* name, char* buffer, size_t size);
// A variable name, stored or a placeholder.
const char* VariableSpelling(NameForm form, const char* name, char* buffer, size_t size);
