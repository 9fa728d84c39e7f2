#include "detect/judge.h"

#include <cstddef>

#include "dialect/tables.h"
#include "dialect/tokens.h"

namespace {

const int kFirstExtendedStatement = 0x38;
const int kFirstExtendedOperand = 0x55;
const int kFirstXEStatement = 0x57;  // where BASIC XL and XE part
const int kFirstXLExtension = 0x10;
const int kCallParen = 0x3A;
const int kFirstAtariFunction = 0x3D;  // STR$ up to STRIG (0x54)

// What each statement takes, from token 0x38, ten a row: 'n' needs
// operands, '-' takes none, '?' either, 'x' is never saved.
// clang-format off
constexpr char kTurboArity[] =
    "nnn?-nn---"   // DPOKE MOVE -MOVE *F REPEAT UNTIL WHILE WEND ELSE ENDIF
    "nnn---?nnn"   // BPUT BGET FILLTO DO LOOP EXIT DIR LOCK UNLOCK RENAME
    "nnnnn-n?-n"   // DELETE PAUSE TIME$= PROC EXEC ENDPROC FCOLOR *L ---- RENUM
    "n??nnnnn?n"   // DEL DUMP TRACE TEXT BLOAD BRUN GO# # *B PAINT
    "??nnn";       // CLS DSOUND CIRCLE %PUT %GET
constexpr char kXLArity[] =
    "n--?--nnnn"   // WHILE ENDWHILE TRACEOFF TRACE ELSE ENDIF DPOKE LOMEM DEL RPUT
    "nnnn-nnn?n"   // RGET BPUT BGET TAB CP ERASE PROTECT UNPROTECT DIR RENAME
    "nnnnnnnn??"   // MOVE MISSILE PMCLR PMCOLOR PMGRAPHICS PMMOVE PMWIDTH SET LVAR RENUM
    "-??x?";       // FAST NUM END ?59? (0x5A: the extension byte decides)
// BASIC XL's extension statements, from byte 0x10: LOCAL EXIT PROCEDURE
// CALL SORTUP SORTDOWN.
constexpr char kXLExtensionArity[] = "n-nnnn";
// BASIC XE: BASIC XL's up to 0x56, then from 0x57.
constexpr char kXEArity[] =
    "n--?--nnnn"
    "nnnn-nnn?n"
    "nnnnnnnn??"
    "-"
    "n-nxnnn-?-"   // LOCAL EXTEND PROCEDURE ?5A? CALL SORTUP SORTDOWN EXIT NUM HITCLR
    "--nn";        // INVERSE NORMAL BLOAD BSAVE

// Functions among the operands from 0x55, ten a row: 'f' takes its
// arguments in parentheses.
constexpr char kTurboFunctions[] =
    "f..f..ff.f"   // DPEEK & ! INSTR INKEY$ EXOR HEX$ DEC DIV FRAC
    "...f.ff..."   // TIME$ TIME MOD EXEC RND RAND TRUNC %0 %1 %2
    "..f..";       // %3 GO# UINSTR ERR ERL
constexpr char kXLFunctions[] =
    ".......f.f"   // USING % ! & ; BUMP( FIND( HEX$ RANDOM( DPEEK
    "ffffffffff";  // SYS VSTICK HSTICK PMADR ERR TAB PEN LEFT$ RIGHT$ MID$
// clang-format on

static_assert(sizeof kTurboArity - 1 == 0x65 - kFirstExtendedStatement, "Turbo Basic statements end at 0x64");
static_assert(sizeof kXLArity - 1 == 0x5B - kFirstExtendedStatement, "BASIC XL statements end at 0x5A");
static_assert(sizeof kXEArity - 1 == 0x65 - kFirstExtendedStatement, "BASIC XE statements end at 0x64");
static_assert(sizeof kTurboFunctions - 1 == 0x6E - kFirstExtendedOperand, "Turbo Basic operands end at 0x6D");
static_assert(sizeof kXLFunctions - 1 == 0x69 - kFirstExtendedOperand, "BASIC XL/XE operands end at 0x68");

template <size_t N>
char At(const char (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N - 1 ? table[index] : 0;
}

char ArityOf(Dialect dialect, int token, int extension) {
  int index = token - kFirstExtendedStatement;
  switch (dialect) {
    case TurboBasic:
      return At(kTurboArity, index);
    case BasicXL:
      if (token == kXLExtension) return At(kXLExtensionArity, extension - kFirstXLExtension);
      return At(kXLArity, index);
    case BasicXE:
    case BasicXEExtended:
      return At(kXEArity, index);
    default:
      return 0;
  }
}

bool IsExtendedFunction(Dialect dialect, int token) {
  int index = token - kFirstExtendedOperand;
  if (dialect == TurboBasic) return At(kTurboFunctions, index) == 'f';
  if (dialect == AtariBasic) return false;
  return At(kXLFunctions, index) == 'f';
}

}  // namespace

int AlikeSetsOf(Dialect dialect) {
  switch (dialect) {
    case AtariBasic:
      return kAlikeInAll;
    case TurboBasic:
      return kAlikeInAll | kAlikeButAtari;
    default:
      return kAlikeInAll | kAlikeButAtari | kAlikeInXLAndXE;
  }
}

CDialectJudge::CDialectJudge(Dialect dialect) : dialect(dialect), tables(TablesOf(dialect)) {}

void CDialectJudge::BeginLine() {
  EndStatement();
  alike = kAlikeInAll | kAlikeButAtari | kAlikeInXLAndXE;
}

void CDialectJudge::Statement(int token, int extension) {
  EndStatement();
  if (token >= kFirstExtendedStatement) alike &= kAlikeInXLAndXE;
  if (token >= kFirstXEStatement) alike = 0;
  bool known = token < tables.statementCount;
  if (known && token == kXLExtension && dialect == BasicXL)
    known = ExtensionStatementName(extension) != nullptr;
  if (!known) ++problems;
  arity = known ? ArityOf(dialect, token, extension) : 0;
  if (arity == '?') arity = 0;
  if (arity == 'x') {
    --score;
    arity = 0;
  }
  operands = 0;
  afterFunction = false;
  callJudged = false;
}

void CDialectJudge::Operand(int token) {
  bool known = token == kEndOfLine || token == kNumber || token == kString || token >= kFirstVariable ||
               (token == kHexNumber && dialect != AtariBasic);
  if (!known) {
    int index = token - tables.firstOperandToken;
    known = index >= 0 && index < tables.operandCount;
  }
  if (!known) ++problems;
  if (token == kHexNumber) alike &= ~kAlikeInAll;
  if (token >= kFirstExtendedOperand && token < kFirstVariable) alike &= kAlikeInXLAndXE;

  bool call = token == kCallParen;
  if (callJudged) {
    score += call ? 1 : -1;
  } else if (call && !afterFunction) {
    --score;
  }
  callJudged = IsExtendedFunction(dialect, token);
  afterFunction = callJudged || (token >= kFirstAtariFunction && token < kFirstExtendedOperand);

  if (token == kColon || token == kEndOfLine) {
    EndStatement();
  } else {
    ++operands;
  }
}

void CDialectJudge::LineStopped(bool damaged) {
  if (damaged) ++problems;
  arity = 0;
  afterFunction = false;
  callJudged = false;
}

void CDialectJudge::Finish() { EndStatement(); }

void CDialectJudge::EndStatement() {
  if (callJudged) --score;  // a function at the very end of its statement
  callJudged = false;
  afterFunction = false;
  if (arity == 'n') score += operands > 0 ? 1 : -1;
  if (arity == '-') score += operands == 0 ? 1 : -1;
  arity = 0;
  operands = 0;
}
