#include "dialect/description.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "dialect/atari_basic_rows.h"
#include "dialect/basic_xl_rows.h"
#include "dialect/tokens.h"
#include "dialect/turbo_basic_rows.h"

namespace {

// Everything below is worked out by the compiler: the tables are constant
// data of the program, made at no cost to a run.

// The part that gives the rows of `code`: the last one that has any, or -1.
template <size_t P>
constexpr int PartOf(const RowSpan (&parts)[P], int code) {
  for (int p = static_cast<int>(P) - 1; p >= 0; --p) {
    for (const TokenRow& row : parts[p]) {
      if (row.code == code) return p;
    }
  }
  return -1;
}

template <size_t P>
constexpr size_t MergedSize(const RowSpan (&parts)[P]) {
  size_t size = 0;
  for (int code = 0; code < 256; ++code) {
    int p = PartOf(parts, code);
    if (p < 0) continue;
    for (const TokenRow& row : parts[p]) size += row.code == code ? 1 : 0;
  }
  return size;
}

template <size_t N, size_t P>
constexpr std::array<TokenRow, N> Merged(const RowSpan (&parts)[P]) {
  std::array<TokenRow, N> rows{};
  size_t at = 0;
  for (int code = 0; code < 256; ++code) {
    int p = PartOf(parts, code);
    if (p < 0) continue;
    for (const TokenRow& row : parts[p]) {
      if (row.code == code) rows[at++] = row;
    }
  }
  return rows;
}

// The codes of the rows that are not extension statements: from the first
// to the last, each with its row.
struct CodeRange {
  int first;
  int last;
  bool whole;
};

template <size_t N>
constexpr CodeRange CodesOf(const std::array<TokenRow, N>& rows) {
  CodeRange range{256, -1, true};
  int previous = -1;
  for (const TokenRow& row : rows) {
    if (row.extension >= 0) continue;
    if (row.code < range.first) range.first = row.code;
    if (row.code > range.last) range.last = row.code;
    if (previous >= 0 && row.code != previous + 1) range.whole = false;
    previous = row.code;
  }
  return range;
}

template <size_t N>
constexpr std::array<int16_t, 256> Index(const std::array<TokenRow, N>& rows) {
  std::array<int16_t, 256> at{};
  for (int16_t& i : at) i = -1;
  for (size_t i = N; i-- > 0;) at[static_cast<size_t>(rows[i].code)] = static_cast<int16_t>(i);
  return at;
}

// The names of a table, from its first code on.
template <size_t M, size_t N>
constexpr std::array<const char*, M> Names(const std::array<TokenRow, N>& rows, int first) {
  std::array<const char*, M> names{};
  for (const TokenRow& row : rows) {
    if (row.extension < 0) names[static_cast<size_t>(row.code - first)] = row.name;
  }
  return names;
}

// One dialect's rows and the tables made of them, from its statement and
// operand parts.
template <const auto& kStatementParts, const auto& kOperandParts>
struct Made {
  static constexpr size_t kStatementRows = MergedSize(kStatementParts);
  static constexpr size_t kOperandRows = MergedSize(kOperandParts);
  static constexpr std::array<TokenRow, kStatementRows> statements = Merged<kStatementRows>(kStatementParts);
  static constexpr std::array<TokenRow, kOperandRows> operands = Merged<kOperandRows>(kOperandParts);
  static constexpr CodeRange statementCodes = CodesOf(statements);
  static constexpr CodeRange operandCodes = CodesOf(operands);
  static_assert(statementCodes.first == 0 && statementCodes.whole, "a statement table has every code from 0");
  static_assert(operandCodes.whole, "an operand table has every code from its first");
  static constexpr size_t kStatementNames = static_cast<size_t>(statementCodes.last + 1);
  static constexpr size_t kOperandNames = static_cast<size_t>(operandCodes.last - operandCodes.first + 1);
  static constexpr std::array<const char*, kStatementNames> statementNames =
      Names<kStatementNames>(statements, 0);
  static constexpr std::array<const char*, kOperandNames> operandNames =
      Names<kOperandNames>(operands, operandCodes.first);
  static constexpr std::array<int16_t, 256> statementAt = Index(statements);
  static constexpr std::array<int16_t, 256> operandAt = Index(operands);

  static constexpr DialectDescription Describe(Dialect dialect, const DialectFacts& facts) {
    return {facts,
            dialect,
            operandAt[kHexNumber] >= 0,
            {statements.data(), static_cast<int>(kStatementRows)},
            {operands.data(), static_cast<int>(kOperandRows)},
            statementAt.data(),
            operandAt.data(),
            {statementNames.data(), operandNames.data(), static_cast<int>(kStatementNames),
             static_cast<int>(kOperandNames), operandCodes.first}};
  }
};

constexpr RowSpan kAtariStatementParts[] = {Span(kAtariStatements)};
constexpr RowSpan kAtariOperandParts[] = {Span(kAtariOperands)};
constexpr RowSpan kTurboStatementParts[] = {Span(kAtariStatements), Span(kTurboAtariStatements),
                                            Span(kTurboStatements)};
constexpr RowSpan kTurboOperandParts[] = {Span(kHexConstant), Span(kAtariOperands), Span(kTurboAtariOperands),
                                          Span(kTurboOperands)};
constexpr RowSpan kXLStatementParts[] = {Span(kAtariStatements), Span(kXLStatements)};
constexpr RowSpan kXEStatementParts[] = {Span(kAtariStatements), Span(kXLStatements), Span(kXEStatements)};
constexpr RowSpan kXLOperandParts[] = {Span(kHexConstant), Span(kAtariOperands), Span(kXLOperands)};

using AtariMade = Made<kAtariStatementParts, kAtariOperandParts>;
using TurboMade = Made<kTurboStatementParts, kTurboOperandParts>;
using XLMade = Made<kXLStatementParts, kXLOperandParts>;
using XEMade = Made<kXEStatementParts, kXLOperandParts>;

// The counts the tables have always had.
static_assert(AtariMade::kStatementNames == 56 && AtariMade::kOperandNames == 71,
              "Atari BASIC: 0x00-0x37, 0x0E-0x54");
static_assert(TurboMade::kStatementNames == 101 && TurboMade::kOperandNames == 97,
              "Turbo Basic: to 0x64, 0x0D-0x6D");
static_assert(XLMade::kStatementNames == 91 && XLMade::kOperandNames == 92, "BASIC XL: to 0x5A, 0x0D-0x68");
static_assert(XEMade::kStatementNames == 101 && XEMade::kOperandNames == 92, "BASIC XE: to 0x64, 0x0D-0x68");

// Atari BASIC sets nothing apart; the others say what they add.
constexpr DialectFacts Plain(const char* name, const char* option) {
  return {name,  option, false, false, false, false, false, false, false, ListIndent::kNone,
          false, false,  -1,    128,   -1,    false};
}

constexpr DialectFacts TurboFacts() {
  DialectFacts f = Plain("Turbo Basic", "-tbs");
  f.blockIf = true;
  f.inputPrompt = true;
  f.labels = true;
  f.underscores = true;
  f.listIndent = ListIndent::kOpenBlocks;
  f.shortHex = true;
  // Its variables from 128 on, as the 0x00 before a second variable token:
  // the token lists and a forum of its users say 256 variables; no program
  // saved by it with so many was found.
  f.maxVariables = 256;
  f.variablePrefix = 0x00;
  f.periodLengthens = true;
  return f;
}

constexpr DialectFacts XLFacts(const char* name, const char* option) {
  DialectFacts f = Plain(name, option);
  f.blockIf = true;
  f.inputPrompt = true;
  f.stringLists = true;
  f.capitalNames = true;
  f.listIndent = ListIndent::kWholeBlocks;
  return f;
}

constexpr DialectFacts BasicXLFacts() {
  DialectFacts f = XLFacts("Basic XL", "-bxl");
  f.extensionToken = kXLExtension;
  return f;
}

constexpr DialectFacts BasicXEFacts() {
  DialectFacts f = XLFacts("Basic XE", "-bxe");
  f.stringArrays = true;
  f.extendedBanks = true;
  return f;
}

constexpr DialectDescription kDescriptions[] = {
    AtariMade::Describe(AtariBasic, Plain("Atari Basic", "")),
    TurboMade::Describe(TurboBasic, TurboFacts()),
    XLMade::Describe(BasicXL, BasicXLFacts()),
    XEMade::Describe(BasicXE, BasicXEFacts()),
};
static_assert(sizeof kDescriptions / sizeof kDescriptions[0] == kDialectCount, "each dialect described once");

}  // namespace

const DialectDescription& Describe(Dialect dialect) {
  if (dialect == BasicXEExtended) dialect = BasicXE;
  for (const DialectDescription& d : kDescriptions) {
    if (d.dialect == dialect) return d;
  }
  // No dialect has the value: the last one's, as its name has always been.
  return kDescriptions[kDialectCount - 1];
}

bool IsDescribed(Dialect dialect) {
  if (dialect == BasicXEExtended) return true;
  for (Dialect each : kDialectOrder) {
    if (each == dialect) return true;
  }
  return false;
}

int PlaceInOrder(Dialect dialect) {
  const Dialect described = Describe(dialect).dialect;
  int place = 0;
  while (place < kDialectCount - 1 && kDialectOrder[place] != described) ++place;
  return place;
}

const TokenRow* StatementRow(const DialectDescription& d, int code, int extension) {
  if (code < 0 || code > 255 || d.statementAt[code] < 0) return nullptr;
  const TokenRow* row = d.statements.rows + d.statementAt[code];
  if (extension < 0) return row;
  for (const TokenRow* end = d.statements.end(); row < end && row->code == code; ++row) {
    if (row->extension == extension) return row;
  }
  return nullptr;
}

const TokenRow* OperandRow(const DialectDescription& d, int code) {
  if (code < 0 || code > 255 || d.operandAt[code] < 0) return nullptr;
  return d.operands.rows + d.operandAt[code];
}

const TokenRow* OperandNamed(const DialectDescription& d, const char* name) {
  for (const TokenRow& row : d.operands) {
    if (strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}
