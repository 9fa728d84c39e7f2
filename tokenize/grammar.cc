#include "tokenize/grammar.h"

#include <algorithm>
#include <cstring>

namespace {

// The name as typed: without the blanks the table puts around a word.
Word Typed(const TokenRow& row) {
  const char* name = row.name;
  size_t length = strlen(name);
  while (length > 0 && name[0] == ' ') {
    ++name;
    --length;
  }
  while (length > 0 && name[length - 1] == ' ') --length;
  return {name, static_cast<int>(length), row.code, row.takes};
}

bool IsKeyword(const TokenRow& row) {
  switch (row.syntax) {
    case Syntax::kImpliedLet:
    case Syntax::kErrorLine:
    case Syntax::kExtension:
    case Syntax::kNeverSaved:
      return false;
    default:
      return true;
  }
}

void AddStatement(Grammar& g, const TokenRow& row) {
  if (!IsKeyword(row)) return;
  const char* name = row.typed ? row.typed : row.name;
  if (name[0] == '\0') return;
  g.statements.push_back(
      {name, static_cast<int>(strlen(name)), row.code, row.extension, row.syntax, row.takes});
}

void AddOperand(Grammar& g, const TokenRow& row) {
  switch (row.kind) {
    case TokenKind::kFunction: {
      int length = static_cast<int>(strlen(row.name));
      Call call = Call::kBare;
      std::string signature;
      if (row.takes[1] == '(') {
        // The arguments between the parentheses.
        signature.assign(row.takes + 2, strlen(row.takes) - 3);
        // BUMP( and its kind are matched without their "(".
        call = row.name[length - 1] == '(' ? Call::kOwnParen : Call::kParen;
        if (call == Call::kOwnParen) --length;
      }
      Type result = row.takes[0] == 'S' ? Type::kString : Type::kNumber;
      g.functions.push_back({row.name, length, row.code, call, result, signature});
      break;
    }
    case TokenKind::kOperator:
      if (strcmp(row.takes, "NN") == 0) g.operators.push_back(Typed(row));
      break;
    case TokenKind::kPunctuation:
      if (row.takes[0] != '\0') g.onWords.push_back(Typed(row));
      break;
    case TokenKind::kConstant:
      // Turbo Basic's %0 to %3.
      if (row.name[0] == '%' && row.name[1] >= '0' && row.name[1] <= '9' && row.name[2] == '\0') {
        g.percentTokens[row.name[1] - '0'] = row.code;
      }
      break;
    case TokenKind::kStatement:
      break;
  }
}

Grammar Build(Dialect dialect) {
  Grammar g(Describe(dialect));
  for (const TokenRow& row : g.description.statements) AddStatement(g, row);
  for (const TokenRow& row : g.description.operands) AddOperand(g, row);
  if (const TokenRow* row = OperandNamed(g.description, " USING ")) g.usingToken = row->code;
  // The longest name that fits wins: TIME$ before TIME, INSTR before INT.
  std::stable_sort(g.functions.begin(), g.functions.end(),
                   [](const Function& a, const Function& b) { return a.length > b.length; });
  std::stable_sort(g.operators.begin(), g.operators.end(),
                   [](const Word& a, const Word& b) { return a.length > b.length; });
  return g;
}

}  // namespace

const Grammar& GrammarOf(Dialect dialect) {
  // In kDialectOrder.
  static const std::vector<Grammar> kGrammars = [] {
    std::vector<Grammar> all;
    all.reserve(kDialectCount);
    for (Dialect each : kDialectOrder) all.push_back(Build(each));
    return all;
  }();
  return kGrammars[static_cast<size_t>(PlaceInOrder(dialect))];
}
