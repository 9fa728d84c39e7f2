// BASIC XL's and BASIC XE's tokens above Atari BASIC's: BASIC XL's
// statements, BASIC XE's where the two part, and the operands both share.
// Where the form of a statement's arguments is not known (no program shows
// it), any expressions are taken ("~"). Included by the description alone
// (dialect/description.cc).
#pragma once

#include "dialect/token_row.h"

// BASIC XL's statements, from 0x38.
constexpr TokenRow kXLStatements[] = {
    Statement(0x38, "WHILE", "N").Opens("ENDWHILE"),
    Statement(0x39, "ENDWHILE", "").Closes(),
    Statement(0x3A, "TRACEOFF", ""),
    Statement(0x3B, "TRACE", ""),
    Statement(0x3C, "ELSE", "").Else(),
    Statement(0x3D, "ENDIF", "").Closes(),
    Statement(0x3E, "DPOKE", "N,N"),
    Statement(0x3F, "LOMEM", "N"),
    Statement(0x40, "DEL", "N[,N]"),
    Statement(0x41, "RPUT", "#,E*"),
    Statement(0x42, "RGET", "#,W*"),
    Statement(0x43, "BPUT", "#,N,N"),
    Statement(0x44, "BGET", "#,N,N"),
    Statement(0x45, "TAB", "~"),
    Statement(0x46, "CP", ""),
    Statement(0x47, "ERASE", "S"),
    Statement(0x48, "PROTECT", "S"),
    Statement(0x49, "UNPROTECT", "S"),
    Statement(0x4A, "DIR", "[S]"),
    Statement(0x4B, "RENAME", "S"),
    Statement(0x4C, "MOVE", "N,N,N[,N]"),  // BASIC XE gives a bank too
    Statement(0x4D, "MISSILE", "~"),
    Statement(0x4E, "PMCLR", "~"),
    Statement(0x4F, "PMCOLOR", "~"),
    Statement(0x50, "PMGRAPHICS", "~"),
    Statement(0x51, "PMMOVE", "~"),
    Statement(0x52, "PMWIDTH", "~"),
    Statement(0x53, "SET", "~"),
    Statement(0x54, "LVAR", "[S]"),
    Statement(0x55, "RENUM", "[N[,N[,N]]]"),
    Statement(0x56, "FAST", ""),
    Statement(0x57, "NUM", "[~]"),
    // Typing END gives Atari BASIC's: this one is never typed, and what it
    // takes is not known.
    Statement(0x58, "END", "[~]").Typed(""),
    Statement(0x59, "?59?", Syntax::kNeverSaved),
    // The byte after 0x5A selects the statement; the name is never printed.
    Statement(0x5A, "BXL_EXTEND", Syntax::kExtension),
    Extension(0x5A, 0x10, "LOCAL", "~"),
    Extension(0x5A, 0x11, "EXIT", ""),
    Extension(0x5A, 0x12, "PROCEDURE", "~"),
    Extension(0x5A, 0x13, "CALL", "~"),
    Extension(0x5A, 0x14, "SORTUP", "~"),
    Extension(0x5A, 0x15, "SORTDOWN", "~"),
};

// BASIC XE's statements, which take the place of BASIC XL's from 0x57.
constexpr TokenRow kXEStatements[] = {
    Statement(0x57, "LOCAL", "~"),     Statement(0x58, "EXTEND", ""),
    Statement(0x59, "PROCEDURE", "~"), Statement(0x5A, "?5A?", Syntax::kNeverSaved),
    Statement(0x5B, "CALL", "~"),      Statement(0x5C, "SORTUP", "~"),
    Statement(0x5D, "SORTDOWN", "~"),  Statement(0x5E, "EXIT", ""),
    Statement(0x5F, "NUM", "[~]"),     Statement(0x60, "HITCLR", ""),
    Statement(0x61, "INVERSE", ""),    Statement(0x62, "NORMAL", ""),
    Statement(0x63, "BLOAD", "S"),     Statement(0x64, "BSAVE", "~"),
};

// The operands of both, from 0x55.
constexpr TokenRow kXLOperands[] = {
    Punctuation(0x55, " USING "),  // in PRINT
    Operator(0x56, "%", "NN"),
    Operator(0x57, "!", "NN"),
    Operator(0x58, "&", "NN"),
    Punctuation(0x59, ";"),  // in BASIC XE's string-array element, after its index
    Function(0x5A, "BUMP(", "N(E*)"),
    Function(0x5B, "FIND(", "N(S,S,N)"),
    Function(0x5C, "HEX$", "S(N)"),
    Function(0x5D, "RANDOM(", "N(N[,N])"),
    Function(0x5E, "DPEEK", "N(N)"),
    Function(0x5F, "SYS", "N(E*)"),
    Function(0x60, "VSTICK", "N(N)"),
    Function(0x61, "HSTICK", "N(N)"),
    Function(0x62, "PMADR", "N(N)"),
    Function(0x63, "ERR", "N(E*)"),
    Function(0x64, "TAB", "N(E*)"),
    Function(0x65, "PEN", "N(E*)"),
    Function(0x66, "LEFT$", "S(E*)"),
    Function(0x67, "RIGHT$", "S(E*)"),
    Function(0x68, "MID$", "S(E*)"),
};
