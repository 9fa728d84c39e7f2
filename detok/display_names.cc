#include "detok/display_names.h"

#include <cstdint>
#include <cstring>

#include "context/settings.h"
#include "detok/spelling.h"
#include "dialect/tables.h"
#include "vars/names.h"

namespace {

// A name as printed, and the range it was made in (0: never). The text is
// a whole number of blocks, for CListing::WriteBlocks.
template <size_t kSize>
struct Made {
  static_assert(kSize % CListing::kBlock == 0, "whole blocks");
  uint32_t range = 0;
  uint8_t length = 0;
  bool asProgramText = false;  // a variable name whose written form did not fit
  char text[kSize];
};

uint32_t gRange = 0;
Made<kNameBufferSize> gVariables[128];
// Table names are short; one that does not fit is spelled every time.
const size_t kTableName = 64;
Made<kTableName> gOperands[256];
Made<kTableName> gStatements[256];

// Out of line: each name is made once a range, and the writers stay small.
template <size_t kSize>
__attribute__((noinline)) bool Keep(Made<kSize>& made, const char* shown) {
  size_t length = strlen(shown);
  if (length >= kSize) return false;
  memcpy(made.text, shown, length);
  made.length = static_cast<uint8_t>(length);
  made.range = gRange;
  return true;
}

// The name as it is written: in the UTF-8 forms its encoded bytes, made
// once, where they fit; else the name, encoded at every writing.
__attribute__((noinline)) void MakeVariable(Made<kNameBufferSize>& made, int number) {
  char name[kNameBufferSize];
  char buffer[kNameBufferSize];
  LookupVariableName(name, number);
  const char* shown = VariableSpelling(name, buffer, sizeof buffer);
  size_t length = strlen(shown);
  char written[CListing::ProgramTextRoom(kNameBufferSize - 1)];
  size_t size = CListing::MakeProgramText(shown, length, written);
  made.asProgramText = size >= kNameBufferSize;
  if (made.asProgramText) {
    Keep(made, shown);
  } else {
    written[size] = '\0';
    Keep(made, written);
  }
}

// What the names are made from besides their tables: when none of it has
// changed, the names made for the last range hold for the next.
struct Sources {
  unsigned nameChanges;
  Dialect dialect;
  bool listForm;
  TextForm form;
  DialectTables tables;

  bool operator==(const Sources& o) const {
    return nameChanges == o.nameChanges && dialect == o.dialect && listForm == o.listForm && form == o.form &&
           tables.statementNames == o.tables.statementNames && tables.operandNames == o.tables.operandNames &&
           tables.statementCount == o.tables.statementCount && tables.operandCount == o.tables.operandCount &&
           tables.firstOperandToken == o.tables.firstOperandToken;
  }
};

Sources gSources{};

}  // namespace

void NewDisplayNames() {
  const RunSettings& settings = Settings();
  Sources now{VariableNames().Changes(), settings.dialect, settings.listForm, settings.textForm,
              settings.tables};
  if (gRange != 0 && now == gSources) return;
  gSources = now;
  // After four thousand million ranges the stamps would come round again.
  if (++gRange == 0) {
    for (auto& made : gVariables) made.range = 0;
    for (auto& made : gOperands) made.range = 0;
    for (auto& made : gStatements) made.range = 0;
    gRange = 1;
  }
}

void SelectDialectTables(Dialect dialect) {
  Settings().tables = TablesOf(dialect);
  // Names made for other tables are not these tables' names.
  NewDisplayNames();
}

uint32_t DisplayNamesStamp() { return gRange; }

const char* MadeVariableName(int number, size_t& length) {
  auto& made = gVariables[number & 0x7F];
  if (made.range != gRange) MakeVariable(made, number);
  length = made.length;
  return made.asProgramText ? nullptr : made.text;
}

void WriteVariableName(CListing& out, int number) {
  size_t length;
  const char* text = MadeVariableName(number, length);
  if (text) return out.WriteBlocks(text, length);
  // Too long written to keep made: the name as it stands, encoded each time.
  out.ProgramText(gVariables[number & 0x7F].text, length);
}

const char* MadeOperandName(int token, int index, size_t& length) {
  auto& made = gOperands[index & 0xFF];
  if (made.range != gRange) {
    char buffer[kNameBufferSize];
    if (!Keep(made, OperandSpelling(token, Settings().tables.operandNames[index], buffer, sizeof buffer))) {
      return nullptr;
    }
  }
  length = made.length;
  return made.text;
}

void WriteOperandName(CListing& out, int token, int index) {
  size_t length;
  const char* text = MadeOperandName(token, index, length);
  if (text) return out.WriteBlocks(text, length);
  // Too long to keep made: spelled every time.
  char buffer[kNameBufferSize];
  out.Text(OperandSpelling(token, Settings().tables.operandNames[index], buffer, sizeof buffer));
}

namespace {

const char* ShownStatement(int token, char (&buffer)[64]) {
  const char* name = Settings().tables.statementNames[token];
  return name[0] != '\0' ? StatementSpelling(token, name, buffer, sizeof buffer) : "";
}

}  // namespace

const char* MadeStatementName(int token, size_t& length) {
  auto& made = gStatements[token & 0xFF];
  if (made.range != gRange) {
    char buffer[64];
    if (!Keep(made, ShownStatement(token, buffer))) return nullptr;
  }
  length = made.length;
  return made.text;
}

void WriteStatementName(CListing& out, int token) {
  size_t length;
  const char* text = MadeStatementName(token, length);
  if (text) return out.WriteBlocks(text, length);
  char buffer[64];
  out.Text(ShownStatement(token, buffer));
}
