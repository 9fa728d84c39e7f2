// Turbo Basic's tokens: Atari BASIC's, a few of them taking more, and its
// own above them. Included by the description alone (dialect/description.cc).
#pragma once

#include "dialect/row_builders.h"

// Atari BASIC statements that Turbo Basic reads or lists otherwise.
constexpr TokenRow kTurboAtariStatements[] = {
    Statement(0x0D, "TRAP", "T"),           // to a label too: TRAP #NAME
    Statement(0x11, "CLOSE", "[#]"),        // all channels
    Statement(0x23, "RESTORE", "[T]"),      // RESTORE #NAME
    Statement(0x29, "GET", "@V"),           // a key, without a channel
    Statement(0x2A, "PUT", "@N"),           // to the screen, without one
    Statement(0x32, "SOUND", "[N,N,N,N]"),  // all voices off
    Statement(0x37, "ERROR -", Syntax::kErrorLine).Listed("ERROR-   "),
};

// Its own statements, from 0x38.
constexpr TokenRow kTurboStatements[] = {
    Statement(0x38, "DPOKE", "N,N"),
    Statement(0x39, "MOVE", "N,N,N"),
    Statement(0x3A, "-MOVE", "N,N,N"),
    Statement(0x3B, "*F", "[+]"),
    Statement(0x3C, "REPEAT", "").Opens("UNTIL"),
    Statement(0x3D, "UNTIL", "N").Closes(),
    Statement(0x3E, "WHILE", "N").Opens("WEND"),
    Statement(0x3F, "WEND", "").Closes(),
    Statement(0x40, "ELSE", "").Else(),
    Statement(0x41, "ENDIF", "").Closes(),
    Statement(0x42, "BPUT", "#,N,N"),
    Statement(0x43, "BGET", "#,N,N"),
    Statement(0x44, "FILLTO", "N,N"),
    Statement(0x45, "DO", "").Opens("LOOP"),
    Statement(0x46, "LOOP", "").Closes(),
    Statement(0x47, "EXIT", ""),
    Statement(0x48, "DIR", "[S]"),
    Statement(0x49, "LOCK", "S"),
    Statement(0x4A, "UNLOCK", "S"),
    Statement(0x4B, "RENAME", "S"),
    Statement(0x4C, "DELETE", "S"),
    Statement(0x4D, "PAUSE", "N"),
    Statement(0x4E, "TIME$=", "S"),
    Statement(0x4F, "PROC", "L").Opens("ENDPROC"),
    Statement(0x50, "EXEC", "L"),
    Statement(0x51, "ENDPROC", "").Closes(),
    Statement(0x52, "FCOLOR", "N"),
    Statement(0x53, "*L", "[+]"),
    // Typed as "--", listed as the thirty dashes alone.
    Statement(0x54, "------------------------------", Syntax::kDashes)
        .Typed("--")
        .Listed("------------------------------"),
    Statement(0x55, "RENUM", "[N[,N[,N]]]"),
    Statement(0x56, "DEL", "N[,N]"),
    Statement(0x57, "DUMP", "[S]"),
    Statement(0x58, "TRACE", "[+]"),
    Statement(0x59, "TEXT", "N,N,E"),
    Statement(0x5A, "BLOAD", "S"),
    Statement(0x5B, "BRUN", "S"),
    Statement(0x5C, "GO#", "L"),
    Statement(0x5D, "#", "L"),
    Statement(0x5E, "*B", "[+]"),
    Statement(0x5F, "PAINT", "N,N"),
    Statement(0x60, "CLS", "[#]"),
    Statement(0x61, "DSOUND", "[N,N,N,N]"),
    Statement(0x62, "CIRCLE", "N,N,N[,N]"),
    Statement(0x63, "%PUT", "~"),
    Statement(0x64, "%GET", "~"),
};

// Atari BASIC's NOT, which Turbo Basic's LIST prints without its first blank.
constexpr TokenRow kTurboAtariOperands[] = {
    Operator(0x28, " NOT ").Listed("NOT "),
};

// Its own operands, from 0x55. Its bare RND comes after Atari BASIC's RND(
// in code order, so a "(" after RND makes it that one.
constexpr TokenRow kTurboOperands[] = {
    Function(0x55, "DPEEK", "N(N)"),
    Operator(0x56, "&", "NN"),
    Operator(0x57, "!", "NN"),
    Function(0x58, "INSTR", "N(S,S[,N])"),
    Function(0x59, "INKEY$", "S"),
    Operator(0x5A, " EXOR ", "NN"),
    Function(0x5B, "HEX$", "S(N)"),
    Function(0x5C, "DEC", "N(S)"),
    Operator(0x5D, " DIV ", "NN"),
    Function(0x5E, "FRAC", "N(N)"),
    Function(0x5F, "TIME$", "S"),
    Function(0x60, "TIME", "N"),
    Operator(0x61, " MOD ", "NN"),
    Punctuation(0x62, " EXEC ", "L*"),
    Function(0x63, "RND", "N"),
    Function(0x64, "RAND", "N(N)"),
    Function(0x65, "TRUNC", "N(N)"),
    Constant(0x66, "%0"),
    Constant(0x67, "%1"),
    Constant(0x68, "%2"),
    Constant(0x69, "%3"),
    Punctuation(0x6A, " GO# ", "L*"),
    Function(0x6B, "UINSTR", "N(S,S[,N])"),
    Function(0x6C, "ERR", "N"),
    Function(0x6D, "ERL", "N"),
};
