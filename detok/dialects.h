// Statement and operand name tables of the four BASICs.
//
// A statement token indexes statementNames from 0; an operand token t names
// operandNames[t - firstOperandToken]. Tokens outside a table are unknown
// and get placeholders in the decoders.
#pragma once

#include <cstddef>

#include "context/dialect.h"

// The row of a dialect; one per Dialect value.
const DialectTables& TablesOf(Dialect dialect);

// Makes the dialect's row the active one in the run settings.
void SelectDialectTables(Dialect dialect);

// BASIC XL's statement 0x5A is followed by a byte that selects one of these.
const char* ExtensionStatementName(int extensionByte);  // null when unknown

// The form in which a name is printed in program lines: in the BASIC XL and
// XE dialects every ASCII capital after the first character is lower-cased.
// Returns either `name` itself or `buffer` holding the converted copy.
const char* DisplayName(const char* name, char* buffer, size_t size);
