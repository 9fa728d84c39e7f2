// Atari BASIC and Turbo Basic, which keeps Atari BASIC's tokens and adds
// its own above them.
#include "tokenize/grammar.h"

namespace {

// Atari BASIC's statements, 0x00 to 0x37. INPUT and PRINT have forms of
// their own; the Turbo Basic rows below replace a few.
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

// Turbo Basic's changes to Atari BASIC's statements, and its own.
constexpr StatementForm kTurboStatements[] = {
    {0x11, Form::kArguments, "[#]"},          // CLOSE: all channels
    {0x29, Form::kArguments, "@V"},           // GET: a key without a channel
    {0x2A, Form::kArguments, "@N"},           // PUT: to the screen without one
    {0x32, Form::kArguments, "[N,N,N,N]"},    // SOUND: all voices off
    {0x38, Form::kArguments, "N,N"},          // DPOKE
    {0x39, Form::kArguments, "N,N,N"},        // MOVE
    {0x3A, Form::kArguments, "N,N,N"},        // -MOVE
    {0x3B, Form::kArguments, "[+]"},          // *F
    {0x3C, Form::kArguments, ""},             // REPEAT
    {0x3D, Form::kArguments, "N"},            // UNTIL
    {0x3E, Form::kArguments, "N"},            // WHILE
    {0x3F, Form::kArguments, ""},             // WEND
    {0x40, Form::kArguments, ""},             // ELSE
    {0x41, Form::kArguments, ""},             // ENDIF
    {0x42, Form::kArguments, "#,N,N"},        // BPUT
    {0x43, Form::kArguments, "#,N,N"},        // BGET
    {0x44, Form::kArguments, "N,N"},          // FILLTO
    {0x45, Form::kArguments, ""},             // DO
    {0x46, Form::kArguments, ""},             // LOOP
    {0x47, Form::kArguments, ""},             // EXIT
    {0x48, Form::kArguments, "[S]"},          // DIR
    {0x49, Form::kArguments, "S"},            // LOCK
    {0x4A, Form::kArguments, "S"},            // UNLOCK
    {0x4B, Form::kArguments, "S"},            // RENAME
    {0x4C, Form::kArguments, "S"},            // DELETE
    {0x4D, Form::kArguments, "N"},            // PAUSE
    {0x4E, Form::kArguments, "S"},            // TIME$=
    {0x4F, Form::kArguments, "L"},            // PROC
    {0x50, Form::kArguments, "L"},            // EXEC
    {0x51, Form::kArguments, ""},             // ENDPROC
    {0x52, Form::kArguments, "N"},            // FCOLOR
    {0x53, Form::kArguments, "[+]"},          // *L
    {0x54, Form::kDashes, "", "--"},          // --, listed as thirty dashes
    {0x55, Form::kArguments, "[N[,N[,N]]]"},  // RENUM
    {0x56, Form::kArguments, "N[,N]"},        // DEL
    {0x57, Form::kArguments, "[S]"},          // DUMP
    {0x58, Form::kArguments, "[+]"},          // TRACE
    {0x59, Form::kArguments, "N,N,E"},        // TEXT
    {0x5A, Form::kArguments, "S"},            // BLOAD
    {0x5B, Form::kArguments, "S"},            // BRUN
    {0x5C, Form::kArguments, "L"},            // GO#
    {0x5D, Form::kArguments, "L"},            // #
    {0x5E, Form::kArguments, "[+]"},          // *B
    {0x5F, Form::kArguments, "N,N"},          // PAINT
    {0x60, Form::kArguments, "[#]"},          // CLS
    {0x61, Form::kArguments, "[N,N,N,N]"},    // DSOUND
    {0x62, Form::kArguments, "N,N,N[,N]"},    // CIRCLE
    {0x63, Form::kArguments, "~"},            // %PUT
    {0x64, Form::kArguments, "~"},            // %GET
};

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

// Turbo Basic's functions come after Atari BASIC's in the search, so its
// bare RND is taken only where no "(" follows.
constexpr FunctionForm kTurboFunctions[] = {
    {0x55, Call::kParen, Type::kNumber, "N"},        // DPEEK
    {0x58, Call::kParen, Type::kNumber, "S,S[,N]"},  // INSTR
    {0x59, Call::kBare, Type::kString, ""},          // INKEY$
    {0x5B, Call::kParen, Type::kString, "N"},        // HEX$
    {0x5C, Call::kParen, Type::kNumber, "S"},        // DEC
    {0x5E, Call::kParen, Type::kNumber, "N"},        // FRAC
    {0x5F, Call::kBare, Type::kString, ""},          // TIME$
    {0x60, Call::kBare, Type::kNumber, ""},          // TIME
    {0x63, Call::kBare, Type::kNumber, ""},          // RND
    {0x64, Call::kParen, Type::kNumber, "N"},        // RAND
    {0x65, Call::kParen, Type::kNumber, "N"},        // TRUNC
    {0x6B, Call::kParen, Type::kNumber, "S,S[,N]"},  // UINSTR
    {0x6C, Call::kBare, Type::kNumber, ""},          // ERR
    {0x6D, Call::kBare, Type::kNumber, ""},          // ERL
};

constexpr OperatorForm kAtariOperators[] = {
    {"^", 0x23}, {"*", 0x24}, {"+", 0x25}, {"-", 0x26}, {"/", 0x27}, {"OR", 0x29}, {"AND", 0x2A},
};

constexpr OperatorForm kTurboOperators[] = {
    {"^", 0x23},   {"*", 0x24}, {"+", 0x25}, {"-", 0x26},    {"/", 0x27},   {"OR", 0x29},
    {"AND", 0x2A}, {"&", 0x56}, {"!", 0x57}, {"EXOR", 0x5A}, {"DIV", 0x5D}, {"MOD", 0x61},
};

template <typename T, int N>
constexpr int Count(const T (&)[N]) {
  return N;
}

// The Atari rows with Turbo Basic's replacements, made once.
struct TurboRows {
  StatementForm statements[Count(kAtariStatements) + Count(kTurboStatements)];
  int statementCount = 0;
  FunctionForm functions[Count(kAtariFunctions) + Count(kTurboFunctions)];
  int functionCount = 0;
};

constexpr TurboRows MakeTurboRows() {
  TurboRows rows{};
  for (const StatementForm& atari : kAtariStatements) {
    StatementForm row = atari;
    for (const StatementForm& turbo : kTurboStatements) {
      if (turbo.token == atari.token) row = turbo;
    }
    rows.statements[rows.statementCount++] = row;
  }
  for (const StatementForm& turbo : kTurboStatements) {
    if (turbo.token >= 0x38) rows.statements[rows.statementCount++] = turbo;
  }
  for (const FunctionForm& f : kAtariFunctions) rows.functions[rows.functionCount++] = f;
  for (const FunctionForm& f : kTurboFunctions) rows.functions[rows.functionCount++] = f;
  return rows;
}

constexpr TurboRows kTurboRows = MakeTurboRows();

}  // namespace

FamilyRows AtariFamilyRows(Dialect dialect) {
  if (dialect == TurboBasic) {
    return {kTurboRows.statements,    kTurboRows.statementCount, kTurboRows.functions,
            kTurboRows.functionCount, kTurboOperators,           Count(kTurboOperators)};
  }
  return {kAtariStatements,       Count(kAtariStatements), kAtariFunctions,
          Count(kAtariFunctions), kAtariOperators,         Count(kAtariOperators)};
}
