// The statements of one line, from the cursor to the line's end, each as
// its end offset, its token (BASIC XL: and its extension byte) and its
// operands; the forms are in grammar.h, the token choices in tokenize.h.
#pragma once

#include "tokenize/parser.h"

// Expects the line's number and length already in p.out, so that the end
// offsets count from the line's start.
bool ParseStatements(Parser& p);
