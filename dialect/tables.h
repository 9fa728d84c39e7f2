// Statement and operand name tables of the four BASICs, made from their
// rows (description.h).
//
// A statement token indexes statementNames from 0; an operand token t names
// operandNames[t - firstOperandToken]. Tokens outside a table are unknown
// and get placeholders in the decoders. Every name is used as it stands,
// blanks included (" GOTO "); a few name tokens that are never printed
// ("NCONST", "SCONST", "NHCONST", "EOL", BASIC XL's "BXL_EXTEND").
#pragma once

#include "dialect/dialect.h"

// The row of a dialect; one per Dialect value.
const DialectTables& TablesOf(Dialect dialect);

// BASIC XL's extension statement is followed by a byte that selects one
// of the statements of its rows (0x10 to 0x15).
const char* ExtensionStatementName(int extensionByte);  // null when unknown
