// Expressions, operands and variables, written as tokens in the order
// typed; the type of what was read decides the tokens that depend on it
// (the relational operators and the assignment, see tokenize.h).
//
// Atari BASIC has no string operators: a string operand stands alone, or
// compares with one other string operand and so gives a number.
#pragma once

#include "tokenize/grammar.h"
#include "tokenize/parser.h"

// Any expression; its type in *type.
bool ParseExpression(Parser& p, Type* type);
// An expression that must be of type `want`; `what` names it for a fault.
bool ParseTyped(Parser& p, Type want);
// A variable, array element or substring to be assigned to; its type in
// *type. `scalarOnly`: a numeric variable without subscript (FOR).
bool ParseTarget(Parser& p, Type* type, bool scalarOnly = false);
// A number as typed, such as the line number after THEN.
bool ParseConstant(Parser& p);
// A Turbo Basic label.
bool ParseLabel(Parser& p);
// The arguments a signature (grammar.h) spells, up to `end` of it or its
// 0; commas are `comma`.
bool ParseSignature(Parser& p, const char* signature, int comma);
