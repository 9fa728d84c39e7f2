// The statement and function forms of Atari BASIC, which every dialect
// keeps under its own tokens: the rows both families start from, a copy in
// each (const, so of the file that includes it).
#pragma once

#include "tokenize/grammar.h"

// Atari BASIC's statements, 0x00 to 0x37. INPUT and PRINT have forms of
// their own; Turbo Basic replaces a few of these rows.
constexpr StatementForm kAtariStatements[] = {
    {0x00, Form::kText, ""},                  // REM
    {0x01, Form::kText, ""},                  // DATA
    {0x02, Form::kInput, ""},                 // INPUT
    {0x03, Form::kArguments, "N"},            // COLOR
    {0x04, Form::kArguments, "[E[,N[,N]]]"},  // LIST
    {0x05, Form::kArguments, "S"},            // ENTER
    {0x06, Form::kLet, ""},                   // LET
    {0x07, Form::kIf, ""},                    // IF
    {0x08, Form::kFor, ""},                   // FOR
    {0x09, Form::kArguments, "V"},            // NEXT
    {0x0A, Form::kArguments, "N"},            // GOTO
    {0x0B, Form::kArguments, "N"},            // GO TO
    {0x0C, Form::kArguments, "N"},            // GOSUB
    {0x0D, Form::kArguments, "N"},            // TRAP
    {0x0E, Form::kArguments, ""},             // BYE
    {0x0F, Form::kArguments, ""},             // CONT
    {0x10, Form::kDim, ""},                   // COM
    {0x11, Form::kArguments, "#"},            // CLOSE
    {0x12, Form::kArguments, ""},             // CLR
    {0x13, Form::kArguments, ""},             // DEG
    {0x14, Form::kDim, ""},                   // DIM
    {0x15, Form::kArguments, ""},             // END
    {0x16, Form::kArguments, ""},             // NEW
    {0x17, Form::kArguments, "#,N,N,S"},      // OPEN
    {0x18, Form::kArguments, "S"},            // LOAD
    {0x19, Form::kArguments, "S"},            // SAVE
    {0x1A, Form::kArguments, "#,V"},          // STATUS
    {0x1B, Form::kArguments, "#,V,V"},        // NOTE
    {0x1C, Form::kArguments, "#,N,N"},        // POINT
    {0x1D, Form::kArguments, "N,#,N,N,S"},    // XIO
    {0x1E, Form::kOn, ""},                    // ON
    {0x1F, Form::kArguments, "N,N"},          // POKE
    {0x20, Form::kPrint, ""},                 // PRINT
    {0x21, Form::kArguments, ""},             // RAD
    {0x22, Form::kArguments, "W*"},           // READ
    {0x23, Form::kArguments, "[N]"},          // RESTORE
    {0x24, Form::kArguments, ""},             // RETURN
    {0x25, Form::kArguments, "[S]"},          // RUN
    {0x26, Form::kArguments, ""},             // STOP
    {0x27, Form::kArguments, ""},             // POP
    {0x28, Form::kPrint, ""},                 // ?
    {0x29, Form::kArguments, "#,V"},          // GET
    {0x2A, Form::kArguments, "#,N"},          // PUT
    {0x2B, Form::kArguments, "N"},            // GRAPHICS
    {0x2C, Form::kArguments, "N,N"},          // PLOT
    {0x2D, Form::kArguments, "N,N"},          // POSITION
    {0x2E, Form::kArguments, ""},             // DOS
    {0x2F, Form::kArguments, "N,N"},          // DRAWTO
    {0x30, Form::kArguments, "N,N,N"},        // SETCOLOR
    {0x31, Form::kArguments, "N,N,V"},        // LOCATE
    {0x32, Form::kArguments, "N,N,N,N"},      // SOUND
    {0x33, Form::kPrint, ""},                 // LPRINT
    {0x34, Form::kArguments, ""},             // CSAVE
    {0x35, Form::kArguments, ""},             // CLOAD
};

// Atari BASIC's functions, 0x3D to 0x54, each followed by its "(".
constexpr FunctionForm kAtariFunctions[] = {
    {0x3D, Call::kParen, Type::kString, "N"},   // STR$
    {0x3E, Call::kParen, Type::kString, "N"},   // CHR$
    {0x3F, Call::kParen, Type::kNumber, "N*"},  // USR
    {0x40, Call::kParen, Type::kNumber, "S"},   // ASC
    {0x41, Call::kParen, Type::kNumber, "S"},   // VAL
    {0x42, Call::kParen, Type::kNumber, "S"},   // LEN
    {0x43, Call::kParen, Type::kNumber, "S"},   // ADR
    {0x44, Call::kParen, Type::kNumber, "N"},   // ATN
    {0x45, Call::kParen, Type::kNumber, "N"},   // COS
    {0x46, Call::kParen, Type::kNumber, "N"},   // PEEK
    {0x47, Call::kParen, Type::kNumber, "N"},   // SIN
    {0x48, Call::kParen, Type::kNumber, "N"},   // RND
    {0x49, Call::kParen, Type::kNumber, "N"},   // FRE
    {0x4A, Call::kParen, Type::kNumber, "N"},   // EXP
    {0x4B, Call::kParen, Type::kNumber, "N"},   // LOG
    {0x4C, Call::kParen, Type::kNumber, "N"},   // CLOG
    {0x4D, Call::kParen, Type::kNumber, "N"},   // SQR
    {0x4E, Call::kParen, Type::kNumber, "N"},   // SGN
    {0x4F, Call::kParen, Type::kNumber, "N"},   // ABS
    {0x50, Call::kParen, Type::kNumber, "N"},   // INT
    {0x51, Call::kParen, Type::kNumber, "N"},   // PADDLE
    {0x52, Call::kParen, Type::kNumber, "N"},   // STICK
    {0x53, Call::kParen, Type::kNumber, "N"},   // PTRIG
    {0x54, Call::kParen, Type::kNumber, "N"},   // STRIG
};

template <typename T, int N>
constexpr int Count(const T (&)[N]) {
  return N;
}
