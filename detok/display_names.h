// The printed names of variables, operands and statements, made once per
// listed range instead of once per token: a token costs a copy of its name,
// not a lookup, a length count and its spelling each time.
//
// A range begins with NewDisplayNames() (ListLines calls it, and so does
// every choice of dialect tables); within it the variable names, the
// dialect, its tables and the run's forms stay as they are, so a name made
// once holds for the range, and for the ranges after it while none of
// those has changed.
#pragma once

#include <cstdint>

#include "context/listing.h"
#include "dialect/dialect.h"

void NewDisplayNames();
// Makes the dialect's row the active one in the run settings.
void SelectDialectTables(Dialect dialect);
// Moves on whenever names made before may no longer hold, so that what is
// kept of them can tell.
uint32_t DisplayNamesStamp();

// VariableSpelling(LookupVariableName(number)) as program text, for a
// number of 0..127.
void WriteVariableName(CListing& out, int number);
// OperandSpelling(token, operandNames[index]), for an index below
// operandCount.
void WriteOperandName(CListing& out, int token, int index);
// StatementSpelling(token, statementNames[token]), or nothing for an empty
// name, for a token below statementCount.
void WriteStatementName(CListing& out, int token);

// The same names for a decoder that copies them itself: the text as
// written, `length` bytes that may be read up to the next whole
// CListing::kBlock; null when the name is written another way (too long to
// keep made).
const char* MadeVariableName(int number, size_t& length);
const char* MadeOperandName(int token, int index, size_t& length);
const char* MadeStatementName(int token, size_t& length);
