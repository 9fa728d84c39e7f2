// The statement keyword a statement's text begins with (the rule is in
// tokenize.h): the longest name of the table it begins with, or, for a
// prefix and a period, the first statement whose name begins with the
// prefix.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tokenize/grammar.h"

// Null when the text begins with no keyword; else the keyword and, in
// *length, how many bytes of the text it takes up.
const Keyword* StatementAt(const Grammar& grammar, const uint8_t* text, size_t count, size_t* length);
