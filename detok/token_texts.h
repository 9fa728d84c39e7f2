// What each token byte does in the lines of one run, and the printed text
// of every name, made at its first use instead of at every token: a name
// then costs a copy, not a lookup, a length count and its spelling.
//
// Made for a name list, a dialect and the forms of the names and the text;
// those stay as they are while the object lives (the run makes one after
// reading the variable tables, the detector one per dialect).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "context/settings.h"
#include "detok/name_spelling.h"
#include "dialect/dialect.h"
#include "vars/chunked_list.h"

enum class ActionKind : uint8_t {
  kNotMade = 0,
  // Statements.
  kName,              // the made text, empty for the implied LET
  kTextStatement,     // the made text, then raw text to its 0x9B (REM, DATA, a syntax error)
  kUnknownStatement,  // beyond the table: a placeholder
  kExtension,         // BASIC XL's 0x5A: the byte after it selects the statement
  kSpelled,           // a name too long to keep made, spelled at each use
  // Operands; kName and kSpelled as for statements.
  kVariable,        // the made text of a variable's name
  kVariableText,    // a name too long to keep written: its spelling, encoded at each use
  kEndOfLine,       // writes nothing
  kDecimal,         // a numeric constant in the default form (mostly whole numbers)
  kConstant,        // a hexadecimal constant, or a numeric one in the LIST form
  kString,          // a string constant
  kVariablePrefix,  // Turbo Basic's prefix: a variable from 128 on, its number in the next token
  kUnknownOperand,  // outside the table: a placeholder
};

struct TokenAction {
  const char* text = nullptr;  // may be read up to the next whole kTextBlock
  uint16_t length = 0;
  ActionKind kind = ActionKind::kNotMade;
};

class CTokenTexts {
 public:
  // Texts are copied in blocks of this many bytes: quicker for short names
  // than a copy of the exact length. Every made text has room to its next
  // whole block.
  static const size_t kTextBlock = 32;

  CTokenTexts(const CChunkedList& names, NameSpelling spelling, TextForm textForm);
  CTokenTexts(const CTokenTexts&) = delete;
  CTokenTexts& operator=(const CTokenTexts&) = delete;

  const TokenAction& Statement(int token) {
    const TokenAction& action = statements[token & 0xFF];
    return action.kind != ActionKind::kNotMade ? action : MakeStatement(token & 0xFF);
  }
  // The action as made so far: kNotMade until Statement or Operand made it.
  const TokenAction& MadeStatement(int token) const { return statements[token & 0xFF]; }
  const TokenAction& MadeOperand(int token) const { return operands[token & 0xFF]; }
  const TokenAction& Operand(int token) {
    const TokenAction& action = operands[token & 0xFF];
    return action.kind != ActionKind::kNotMade ? action : MakeOperand(token & 0xFF);
  }

  NameSpelling Spelling() const { return spelling; }
  const DialectTables& Tables() const { return tables; }
  const CChunkedList& Names() const { return names; }

 private:
  TokenAction& MakeStatement(int token);
  TokenAction& MakeOperand(int token);
  // Keeps `text` as the made text of `action` in `slot` of `size` bytes;
  // false when it does not fit.
  static bool Keep(TokenAction& action, char* slot, size_t size, const char* text, size_t length);

  const CChunkedList& names;
  NameSpelling spelling;
  TextForm textForm;
  const DialectTables& tables;
  TokenAction statements[256];
  TokenAction operands[256];
  // Made as they are first needed: most programs use a few of them.
  std::unique_ptr<char[]> variableTexts;  // a slot of kVariableSlot for each variable token
  std::unique_ptr<char[]> tableTexts;     // 2 * 256 slots of kTableSlot
};
