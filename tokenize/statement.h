// The statements of one line, from the cursor to the line's end, each in
// the statement frame of program/lines.h: its token (BASIC XL: and its
// extension byte) and its operands; the forms are in grammar.h, the token
// choices in tokenize.h.
#pragma once

#include "tokenize/parser.h"

// Expects the line begun in p.out (LineBuilder::BeginLine), so that the
// statements' ends count from the line's start.
bool ParseStatements(Parser& p);
