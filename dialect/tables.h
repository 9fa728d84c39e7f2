// Statement and operand name tables of the four BASICs.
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

// BASIC XL's statement 0x5A is followed by a byte that selects one of the
// extension statements, kFirstExtension up to kFirstExtension +
// kExtensionCount - 1.
const int kFirstExtension = 0x10;
const int kExtensionCount = 6;
const char* ExtensionStatementName(int extensionByte);  // null when unknown
