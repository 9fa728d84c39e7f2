// Atari BASIC and Turbo Basic, which keeps Atari BASIC's tokens and adds
// its own above them.
#include "tokenize/atari_forms.h"
#include "tokenize/grammar.h"

namespace {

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
