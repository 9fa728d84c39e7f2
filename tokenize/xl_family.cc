// BASIC XL and BASIC XE, which keep Atari BASIC's tokens, add their own
// above them and share one operand table. Where the form of a statement's
// arguments is not known (no program shows it), any expressions are
// taken ("~").
#include "dialect/tables.h"
#include "tokenize/atari_forms.h"
#include "tokenize/grammar.h"

namespace {

// BASIC XL's statements from 0x38; 0x59 has no name to type.
constexpr StatementForm kXLStatements[] = {
    {0x38, Form::kArguments, "N"},            // WHILE
    {0x39, Form::kArguments, ""},             // ENDWHILE
    {0x3A, Form::kArguments, ""},             // TRACEOFF
    {0x3B, Form::kArguments, ""},             // TRACE
    {0x3C, Form::kArguments, ""},             // ELSE
    {0x3D, Form::kArguments, ""},             // ENDIF
    {0x3E, Form::kArguments, "N,N"},          // DPOKE
    {0x3F, Form::kArguments, "N"},            // LOMEM
    {0x40, Form::kArguments, "N[,N]"},        // DEL
    {0x41, Form::kArguments, "#,E*"},         // RPUT
    {0x42, Form::kArguments, "#,W*"},         // RGET
    {0x43, Form::kArguments, "#,N,N"},        // BPUT
    {0x44, Form::kArguments, "#,N,N"},        // BGET
    {0x45, Form::kArguments, "~"},            // TAB
    {0x46, Form::kArguments, ""},             // CP
    {0x47, Form::kArguments, "S"},            // ERASE
    {0x48, Form::kArguments, "S"},            // PROTECT
    {0x49, Form::kArguments, "S"},            // UNPROTECT
    {0x4A, Form::kArguments, "[S]"},          // DIR
    {0x4B, Form::kArguments, "S"},            // RENAME
    {0x4C, Form::kArguments, "N,N,N[,N]"},    // MOVE: BASIC XE gives a bank too
    {0x4D, Form::kArguments, "~"},            // MISSILE
    {0x4E, Form::kArguments, "~"},            // PMCLR
    {0x4F, Form::kArguments, "~"},            // PMCOLOR
    {0x50, Form::kArguments, "~"},            // PMGRAPHICS
    {0x51, Form::kArguments, "~"},            // PMMOVE
    {0x52, Form::kArguments, "~"},            // PMWIDTH
    {0x53, Form::kArguments, "~"},            // SET
    {0x54, Form::kArguments, "[S]"},          // LVAR
    {0x55, Form::kArguments, "[N[,N[,N]]]"},  // RENUM
    {0x56, Form::kArguments, ""},             // FAST
    {0x57, Form::kArguments, "~"},            // NUM
    {0x58, Form::kArguments, ""},             // END
    // The extension statements after 0x5A.
    {0x5A, Form::kArguments, "~", nullptr, 0x10},  // LOCAL
    {0x5A, Form::kArguments, "", nullptr, 0x11},   // EXIT
    {0x5A, Form::kArguments, "~", nullptr, 0x12},  // PROCEDURE
    {0x5A, Form::kArguments, "~", nullptr, 0x13},  // CALL
    {0x5A, Form::kArguments, "~", nullptr, 0x14},  // SORTUP
    {0x5A, Form::kArguments, "~", nullptr, 0x15},  // SORTDOWN
};

// BASIC XE keeps BASIC XL's up to 0x56 and has its own from 0x57; 0x5A
// has no name to type.
constexpr StatementForm kXEStatements[] = {
    {0x57, Form::kArguments, "~"},  // LOCAL
    {0x58, Form::kArguments, ""},   // EXTEND
    {0x59, Form::kArguments, "~"},  // PROCEDURE
    {0x5B, Form::kArguments, "~"},  // CALL
    {0x5C, Form::kArguments, "~"},  // SORTUP
    {0x5D, Form::kArguments, "~"},  // SORTDOWN
    {0x5E, Form::kArguments, ""},   // EXIT
    {0x5F, Form::kArguments, "~"},  // NUM
    {0x60, Form::kArguments, ""},   // HITCLR
    {0x61, Form::kArguments, ""},   // INVERSE
    {0x62, Form::kArguments, ""},   // NORMAL
    {0x63, Form::kArguments, "S"},  // BLOAD
    {0x64, Form::kArguments, "~"},  // BSAVE
};

// BASIC XL and XE functions, after Atari BASIC's.
constexpr FunctionForm kXLFunctions[] = {
    {0x5A, Call::kOwnParen, Type::kNumber, "E*"},     // BUMP(
    {0x5B, Call::kOwnParen, Type::kNumber, "S,S,N"},  // FIND(
    {0x5C, Call::kParen, Type::kString, "N"},         // HEX$
    {0x5D, Call::kOwnParen, Type::kNumber, "N[,N]"},  // RANDOM(
    {0x5E, Call::kParen, Type::kNumber, "N"},         // DPEEK
    {0x5F, Call::kParen, Type::kNumber, "E*"},        // SYS
    {0x60, Call::kParen, Type::kNumber, "N"},         // VSTICK
    {0x61, Call::kParen, Type::kNumber, "N"},         // HSTICK
    {0x62, Call::kParen, Type::kNumber, "N"},         // PMADR
    {0x63, Call::kParen, Type::kNumber, "E*"},        // ERR
    {0x64, Call::kParen, Type::kNumber, "E*"},        // TAB
    {0x65, Call::kParen, Type::kNumber, "E*"},        // PEN
    {0x66, Call::kParen, Type::kString, "E*"},        // LEFT$
    {0x67, Call::kParen, Type::kString, "E*"},        // RIGHT$
    {0x68, Call::kParen, Type::kString, "E*"},        // MID$
};

constexpr OperatorForm kOperators[] = {
    {"^", 0x23},  {"*", 0x24},   {"+", 0x25}, {"-", 0x26}, {"/", 0x27},
    {"OR", 0x29}, {"AND", 0x2A}, {"%", 0x56}, {"!", 0x57}, {"&", 0x58},
};

struct Rows {
  StatementForm statements[Count(kAtariStatements) + Count(kXLStatements) + Count(kXEStatements)];
  int count = 0;
  FunctionForm functions[Count(kAtariFunctions) + Count(kXLFunctions)];
  int functionCount = 0;
};

constexpr Rows MakeRows(bool xe) {
  Rows rows{};
  for (const StatementForm& row : kAtariStatements) rows.statements[rows.count++] = row;
  for (const StatementForm& row : kXLStatements) {
    if (!xe || row.token < 0x57) rows.statements[rows.count++] = row;
  }
  if (xe) {
    for (const StatementForm& row : kXEStatements) rows.statements[rows.count++] = row;
  }
  for (const FunctionForm& f : kAtariFunctions) rows.functions[rows.functionCount++] = f;
  for (const FunctionForm& f : kXLFunctions) rows.functions[rows.functionCount++] = f;
  return rows;
}

constexpr Rows kXLRows = MakeRows(false);
constexpr Rows kXERows = MakeRows(true);

}  // namespace

FamilyRows XLFamilyRows(Dialect dialect) {
  const Rows& rows = dialect == BasicXL ? kXLRows : kXERows;
  return {rows.statements, rows.count, rows.functions, rows.functionCount, kOperators, Count(kOperators)};
}
