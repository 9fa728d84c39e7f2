#include "dialect/tables.h"

#include <array>
#include <cstddef>

namespace {

template <size_t A, size_t B>
constexpr std::array<const char*, A + B> Join(const std::array<const char*, A>& a,
                                              const std::array<const char*, B>& b) {
  std::array<const char*, A + B> out{};
  for (size_t i = 0; i < A; ++i) out[i] = a[i];
  for (size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

// The name tables keep ten names a row, so that a token is found by counting.
// clang-format off

// Atari BASIC statements, from token 0x00.
constexpr std::array<const char*, 56> kAtariStatements = {
    "REM", "DATA", "INPUT", "COLOR", "LIST", "ENTER", "LET", "IF", "FOR", "NEXT",
    "GOTO", "GO TO", "GOSUB", "TRAP", "BYE", "CONT", "COM", "CLOSE", "CLR", "DEG",
    "DIM", "END", "NEW", "OPEN", "LOAD", "SAVE", "STATUS", "NOTE", "POINT", "XIO",
    "ON", "POKE", "PRINT", "RAD", "READ", "RESTORE", "RETURN", "RUN", "STOP", "POP",
    "?", "GET", "PUT", "GRAPHICS", "PLOT", "POSITION", "DOS", "DRAWTO", "SETCOLOR", "LOCATE",
    "SOUND", "LPRINT", "CSAVE", "CLOAD",
    "",         // 0x36: implied LET
    "ERROR -",  // 0x37: a line saved with a syntax error
};

// Turbo Basic statements, from token 0x38.
constexpr std::array<const char*, 45> kTurboStatements = {
    "DPOKE", "MOVE", "-MOVE", "*F", "REPEAT", "UNTIL", "WHILE", "WEND", "ELSE", "ENDIF",
    "BPUT", "BGET", "FILLTO", "DO", "LOOP", "EXIT", "DIR", "LOCK", "UNLOCK", "RENAME",
    "DELETE", "PAUSE", "TIME$=", "PROC", "EXEC", "ENDPROC", "FCOLOR", "*L",
    "------------------------------",  // 0x54
    "RENUM", "DEL", "DUMP", "TRACE", "TEXT", "BLOAD", "BRUN", "GO#", "#", "*B",
    "PAINT", "CLS", "DSOUND", "CIRCLE", "%PUT", "%GET",
};

// BASIC XL statements, from token 0x38.
constexpr std::array<const char*, 35> kXLStatements = {
    "WHILE", "ENDWHILE", "TRACEOFF", "TRACE", "ELSE", "ENDIF", "DPOKE", "LOMEM", "DEL", "RPUT",
    "RGET", "BPUT", "BGET", "TAB", "CP", "ERASE", "PROTECT", "UNPROTECT", "DIR", "RENAME",
    "MOVE", "MISSILE", "PMCLR", "PMCOLOR", "PMGRAPHICS", "PMMOVE", "PMWIDTH", "SET", "LVAR", "RENUM",
    "FAST", "NUM", "END", "?59?", "BXL_EXTEND",
};

// BASIC XE statements, from token 0x57.
constexpr std::array<const char*, 14> kXEStatements = {
    "LOCAL", "EXTEND", "PROCEDURE", "?5A?", "CALL", "SORTUP", "SORTDOWN", "EXIT", "NUM", "HITCLR",
    "INVERSE", "NORMAL", "BLOAD", "BSAVE",
};

// BASIC XL extension statements, selected by the byte after 0x5A, from 0x10.
constexpr std::array<const char*, kExtensionCount> kXLExtensions = {
    "LOCAL", "EXIT", "PROCEDURE", "CALL", "SORTUP", "SORTDOWN",
};

// Atari BASIC operands, from token 0x0E.
constexpr std::array<const char*, 71> kAtariOperands = {
    "NCONST", "SCONST", "NOUSE", "NOUSE", ",", "$", ":", ";", "EOL", " GOTO ",
    " GOSUB ", " TO ", " STEP ", " THEN ", "#", "<=", "<>", ">=", "<", ">",
    "=", "^", "*", "+", "-", "/", " NOT ", " OR ", " AND ", "(",
    ")", "=", "=", "<=", "<>", ">=", "<", ">", "=", "+",
    "-", "(", "(", "(", "(", "(", ",", "STR$", "CHR$", "USR",
    "ASC", "VAL", "LEN", "ADR", "ATN", "COS", "PEEK", "SIN", "RND", "FRE",
    "EXP", "LOG", "CLOG", "SQR", "SGN", "ABS", "INT", "PADDLE", "STICK", "PTRIG",
    "STRIG",
};

// Token 0x0D in the dialects with hexadecimal constants.
constexpr std::array<const char*, 1> kHexConstant = {"NHCONST"};

// Turbo Basic operands, from token 0x55.
constexpr std::array<const char*, 25> kTurboOperands = {
    "DPEEK", "&", "!", "INSTR", "INKEY$", " EXOR ", "HEX$", "DEC", " DIV ", "FRAC",
    "TIME$", "TIME", " MOD ", " EXEC ", "RND", "RAND", "TRUNC", "%0", "%1", "%2",
    "%3", " GO# ", "UINSTR", "ERR", "ERL",
};

// BASIC XL and XE operands, from token 0x55.
constexpr std::array<const char*, 20> kXLOperands = {
    " USING ", "%", "!", "&", ";", "BUMP(", "FIND(", "HEX$", "RANDOM(", "DPEEK",
    "SYS", "VSTICK", "HSTICK", "PMADR", "ERR", "TAB", "PEN", "LEFT$", "RIGHT$", "MID$",
};

// clang-format on

// BASIC XE keeps BASIC XL's statements up to 0x56 and has its own above.
template <size_t N>
constexpr std::array<const char*, 0x57> UpTo56(const std::array<const char*, N>& a) {
  std::array<const char*, 0x57> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = a[i];
  return out;
}

constexpr auto kTurboStatementTable = Join(kAtariStatements, kTurboStatements);
constexpr auto kXLStatementTable = Join(kAtariStatements, kXLStatements);
constexpr auto kXEStatementTable = Join(UpTo56(kXLStatementTable), kXEStatements);
constexpr auto kTurboOperandTable = Join(Join(kHexConstant, kAtariOperands), kTurboOperands);
constexpr auto kXLOperandTable = Join(Join(kHexConstant, kAtariOperands), kXLOperands);

static_assert(kTurboStatementTable.size() == 101, "Turbo Basic statements end at 0x64");
static_assert(kXLStatementTable.size() == 91, "BASIC XL statements end at 0x5A");
static_assert(kXEStatementTable.size() == 101, "BASIC XE statements end at 0x64");
static_assert(kTurboOperandTable.size() == 97, "Turbo Basic operands end at 0x6D");
static_assert(kXLOperandTable.size() == 92, "BASIC XL/XE operands end at 0x68");

const DialectTables kRows[] = {
    {kAtariStatements.data(), kAtariOperands.data(), 56, 71, 0x0E},
    {kTurboStatementTable.data(), kTurboOperandTable.data(), 101, 97, 0x0D},
    {kXLStatementTable.data(), kXLOperandTable.data(), 91, 92, 0x0D},
    {kXEStatementTable.data(), kXLOperandTable.data(), 101, 92, 0x0D},
    {kXEStatementTable.data(), kXLOperandTable.data(), 101, 92, 0x0D},
};

}  // namespace

const DialectTables& TablesOf(Dialect dialect) {
  int row = static_cast<int>(dialect);
  if (row < 0 || row > BasicXEExtended) row = AtariBasic;
  return kRows[row];
}

const char* ExtensionStatementName(int extensionByte) {
  if (extensionByte < kFirstExtension || extensionByte >= kFirstExtension + kExtensionCount) return nullptr;
  return kXLExtensions[static_cast<size_t>(extensionByte - kFirstExtension)];
}
