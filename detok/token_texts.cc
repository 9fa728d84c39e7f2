#include "detok/token_texts.h"

#include <cassert>
#include <cstring>

#include "context/listing.h"
#include "dialect/description.h"
#include "dialect/tables.h"
#include "dialect/tokens.h"
#include "vars/names.h"

namespace {

// A variable's written name, and a table name; table names are short.
const size_t kVariableSlot = kNameBufferSize;
const size_t kTableSlot = 64;
// The tokens from kFirstVariable up, each a variable's.
const size_t kVariableTokens = 256 - kFirstVariable;
static_assert(kVariableSlot % CTokenTexts::kTextBlock == 0 && kTableSlot % CTokenTexts::kTextBlock == 0,
              "every slot holds whole blocks");

}  // namespace

CTokenTexts::CTokenTexts(const CChunkedList& names, NameSpelling spelling, TextForm textForm)
    : names(names), spelling(spelling), textForm(textForm), tables(TablesOf(spelling.dialect)) {}

bool CTokenTexts::Keep(TokenAction& action, char* slot, size_t size, const char* text, size_t length) {
  if (length >= size) return false;
  // The bytes after the text are copied with it, block by block.
  memset(slot, 0, size);
  memcpy(slot, text, length);
  action.text = slot;
  action.length = static_cast<uint16_t>(length);
  return true;
}

TokenAction& CTokenTexts::MakeStatement(int token) {
  TokenAction& action = statements[token];
  if (token >= tables.statementCount) {
    action.kind = ActionKind::kUnknownStatement;
    return action;
  }
  if (HasExtensionByte(spelling.dialect, token)) {
    action.kind = ActionKind::kExtension;
    return action;
  }
  if (!tableTexts) tableTexts.reset(new char[2 * 256 * kTableSlot]);
  const char* name = tables.statementNames[token];
  char buffer[kTableSlot];
  const char* shown = name[0] != '\0' ? StatementSpelling(spelling, token, name, buffer, sizeof buffer) : "";
  if (!Keep(action, tableTexts.get() + token * kTableSlot, kTableSlot, shown, strlen(shown))) {
    action.kind = ActionKind::kSpelled;
    return action;
  }
  action.kind = IsTextStatement(token) ? ActionKind::kTextStatement : ActionKind::kName;
  return action;
}

TokenAction& CTokenTexts::MakeOperand(int token) {
  TokenAction& action = operands[token];
  if (token >= kFirstVariable) {
    if (!variableTexts) variableTexts.reset(new char[kVariableTokens * kVariableSlot]);
    char* slot = variableTexts.get() + (token - kFirstVariable) * kVariableSlot;
    char name[kNameBufferSize];
    char buffer[kNameBufferSize];
    LookupVariableName(names, name, token - kFirstVariable);
    const char* shown = VariableSpelling(spelling, name, buffer, sizeof buffer);
    size_t length = strlen(shown);
    char written[CListing::ProgramTextRoom(kNameBufferSize - 1)];
    size_t size = CListing::MakeProgramText(textForm, shown, length, written);
    // Written, the name may outgrow its slot; then it is encoded each time.
    if (Keep(action, slot, kVariableSlot, written, size)) {
      action.kind = ActionKind::kName;
    } else {
      Keep(action, slot, kVariableSlot, shown, length);
      action.kind = ActionKind::kVariableText;
    }
    return action;
  }
  if (token == kEndOfLine) {
    action.kind = ActionKind::kEndOfLine;
  } else if (token == Describe(spelling.dialect).variablePrefix) {
    action.kind = ActionKind::kVariablePrefix;
  } else if (token == kNumber && !spelling.listForm) {
    action.kind = ActionKind::kDecimal;
  } else if (IsConstantToken(spelling.dialect, token)) {
    action.kind = ActionKind::kConstant;
  } else if (token == kString) {
    action.kind = ActionKind::kString;
  } else {
    int index = token - tables.firstOperandToken;
    if (index < 0 || index >= tables.operandCount) {
      action.kind = ActionKind::kUnknownOperand;
      return action;
    }
    if (!tableTexts) tableTexts.reset(new char[2 * 256 * kTableSlot]);
    char buffer[kNameBufferSize];
    const char* shown = OperandSpelling(spelling, token, tables.operandNames[index], buffer, sizeof buffer);
    char* slot = tableTexts.get() + (256 + token) * kTableSlot;
    action.kind =
        Keep(action, slot, kTableSlot, shown, strlen(shown)) ? ActionKind::kName : ActionKind::kSpelled;
  }
  return action;
}
