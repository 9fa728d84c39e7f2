// Atari BASIC's tokens, which every dialect keeps under the same codes.
// Included by the description alone (dialect/description.cc).
#pragma once

#include "dialect/row_builders.h"

// Statements from 0x00.
constexpr TokenRow kAtariStatements[] = {
    Statement(0x00, "REM", Syntax::kText),
    Statement(0x01, "DATA", Syntax::kText),
    Statement(0x02, "INPUT", Syntax::kInput),
    Statement(0x03, "COLOR", "N"),
    Statement(0x04, "LIST", "[E[,N[,N]]]"),
    Statement(0x05, "ENTER", "S"),
    Statement(0x06, "LET", Syntax::kLet),
    Statement(0x07, "IF", Syntax::kIf).BlockIf("ENDIF"),
    Statement(0x08, "FOR", Syntax::kFor).Opens("NEXT"),
    Statement(0x09, "NEXT", "V").Closes(),
    Statement(0x0A, "GOTO", "N"),
    Statement(0x0B, "GO TO", "N"),
    Statement(0x0C, "GOSUB", "N"),
    Statement(0x0D, "TRAP", "N"),
    Statement(0x0E, "BYE", ""),
    Statement(0x0F, "CONT", ""),
    Statement(0x10, "COM", Syntax::kDim),
    Statement(0x11, "CLOSE", "#"),
    Statement(0x12, "CLR", ""),
    Statement(0x13, "DEG", ""),
    Statement(0x14, "DIM", Syntax::kDim),
    Statement(0x15, "END", ""),
    Statement(0x16, "NEW", ""),
    Statement(0x17, "OPEN", "#,N,N,S"),
    Statement(0x18, "LOAD", "S"),
    Statement(0x19, "SAVE", "S"),
    Statement(0x1A, "STATUS", "#,V"),
    Statement(0x1B, "NOTE", "#,V,V"),
    Statement(0x1C, "POINT", "#,N,N"),
    Statement(0x1D, "XIO", "N,#,N,N,S"),
    Statement(0x1E, "ON", Syntax::kOn),
    Statement(0x1F, "POKE", "N,N"),
    Statement(0x20, "PRINT", Syntax::kPrint),
    Statement(0x21, "RAD", ""),
    Statement(0x22, "READ", "W*"),
    Statement(0x23, "RESTORE", "[N]"),
    Statement(0x24, "RETURN", ""),
    Statement(0x25, "RUN", "[S]"),
    Statement(0x26, "STOP", ""),
    Statement(0x27, "POP", ""),
    Statement(0x28, "?", Syntax::kPrint),
    Statement(0x29, "GET", "#,V"),
    Statement(0x2A, "PUT", "#,N"),
    Statement(0x2B, "GRAPHICS", "N"),
    Statement(0x2C, "PLOT", "N,N"),
    Statement(0x2D, "POSITION", "N,N"),
    Statement(0x2E, "DOS", ""),
    Statement(0x2F, "DRAWTO", "N,N"),
    Statement(0x30, "SETCOLOR", "N,N,N"),
    Statement(0x31, "LOCATE", "N,N,V"),
    Statement(0x32, "SOUND", "N,N,N,N"),
    Statement(0x33, "LPRINT", Syntax::kPrint),
    Statement(0x34, "CSAVE", ""),
    Statement(0x35, "CLOAD", ""),
    Statement(0x36, "", Syntax::kImpliedLet),
    Statement(0x37, "ERROR -", Syntax::kErrorLine),
};

// Operands from 0x0E. "NOUSE" names two tokens no program holds; it is
// printed all the same where one stands.
constexpr TokenRow kAtariOperands[] = {
    Constant(0x0E, "NCONST"),  // six BCD bytes follow
    Constant(0x0F, "SCONST"),  // a length byte and the characters follow
    Punctuation(0x10, "NOUSE"),
    Punctuation(0x11, "NOUSE"),
    Punctuation(0x12, ","),  // between a statement's arguments
    Punctuation(0x13, "$"),
    Punctuation(0x14, ":"),  // the end of a statement
    Punctuation(0x15, ";"),
    Punctuation(0x16, "EOL"),  // the end of the line
    Punctuation(0x17, " GOTO ", "N*"),
    Punctuation(0x18, " GOSUB ", "N*"),
    Punctuation(0x19, " TO "),
    Punctuation(0x1A, " STEP "),
    Punctuation(0x1B, " THEN "),
    Punctuation(0x1C, "#"),  // before a channel
    // After a numeric operand.
    Operator(0x1D, "<="),
    Operator(0x1E, "<>"),
    Operator(0x1F, ">="),
    Operator(0x20, "<"),
    Operator(0x21, ">"),
    Operator(0x22, "="),
    Operator(0x23, "^", "NN"),
    Operator(0x24, "*", "NN"),
    Operator(0x25, "+", "NN"),
    Operator(0x26, "-", "NN"),
    Operator(0x27, "/", "NN"),
    Operator(0x28, " NOT "),
    Operator(0x29, " OR ", "NN"),
    Operator(0x2A, " AND ", "NN"),
    Punctuation(0x2B, "("),
    Punctuation(0x2C, ")"),
    Operator(0x2D, "="),  // assigns a number
    Operator(0x2E, "="),  // assigns a string
    // After a string operand.
    Operator(0x2F, "<="),
    Operator(0x30, "<>"),
    Operator(0x31, ">="),
    Operator(0x32, "<"),
    Operator(0x33, ">"),
    Operator(0x34, "="),
    Operator(0x35, "+"),  // the signs
    Operator(0x36, "-"),
    Punctuation(0x37, "("),  // a substring
    Punctuation(0x38, "("),  // an array element
    Punctuation(0x39, "("),  // an array in DIM and COM
    Punctuation(0x3A, "("),  // a function's arguments
    Punctuation(0x3B, "("),  // a string in DIM and COM
    Punctuation(0x3C, ","),  // inside a subscript or argument list
    Function(0x3D, "STR$", "S(N)"),
    Function(0x3E, "CHR$", "S(N)"),
    Function(0x3F, "USR", "N(N*)"),
    Function(0x40, "ASC", "N(S)"),
    Function(0x41, "VAL", "N(S)"),
    Function(0x42, "LEN", "N(S)"),
    Function(0x43, "ADR", "N(S)"),
    Function(0x44, "ATN", "N(N)"),
    Function(0x45, "COS", "N(N)"),
    Function(0x46, "PEEK", "N(N)"),
    Function(0x47, "SIN", "N(N)"),
    Function(0x48, "RND", "N(N)"),
    Function(0x49, "FRE", "N(N)"),
    Function(0x4A, "EXP", "N(N)"),
    Function(0x4B, "LOG", "N(N)"),
    Function(0x4C, "CLOG", "N(N)"),
    Function(0x4D, "SQR", "N(N)"),
    Function(0x4E, "SGN", "N(N)"),
    Function(0x4F, "ABS", "N(N)"),
    Function(0x50, "INT", "N(N)"),
    Function(0x51, "PADDLE", "N(N)"),
    Function(0x52, "STICK", "N(N)"),
    Function(0x53, "PTRIG", "N(N)"),
    Function(0x54, "STRIG", "N(N)"),
};

// Token 0x0D in the dialects with hexadecimal constants: six BCD bytes
// follow, as after 0x0E.
constexpr TokenRow kHexConstant[] = {
    Constant(0x0D, "NHCONST"),
};
