#include "tokenize/statement.h"

#include "dialect/tokens.h"
#include "tokenize/expression.h"
#include "tokenize/keywords.h"

namespace {

bool ParseLet(Parser& p) {
  Type type;
  if (!ParseTarget(p, &type)) return false;
  if (!p.Take('=')) return p.Fail("\"=\"");
  if (type == Type::kNumber) {
    p.out.Put(kAssignNumber);
    return ParseTyped(p, Type::kNumber);
  }
  p.out.Put(kAssignString);
  if (!ParseTyped(p, Type::kString)) return false;
  while (p.grammar.description.stringLists && p.Take(',')) {
    p.out.Put(kComma);
    if (!ParseTyped(p, Type::kString)) return false;
  }
  return true;
}

bool ParseFor(Parser& p) {
  Type type;
  if (!ParseTarget(p, &type, true)) return false;
  if (!p.Take('=')) return p.Fail("\"=\"");
  p.out.Put(kAssignNumber);
  if (!ParseTyped(p, Type::kNumber)) return false;
  if (!p.TakeWord("TO")) return p.Fail("TO");
  p.out.Put(kTo);
  if (!ParseTyped(p, Type::kNumber)) return false;
  if (p.TakeWord("STEP")) {
    p.out.Put(kStep);
    if (!ParseTyped(p, Type::kNumber)) return false;
  }
  return true;
}

bool ParseOn(Parser& p) {
  if (!ParseTyped(p, Type::kNumber)) return false;
  for (const Word& word : p.grammar.onWords) {
    if (!p.TakeWord(word.name, word.length)) continue;
    p.out.Put(word.token);
    return ParseSignature(p, word.signature, kComma);
  }
  return p.Fail(p.grammar.description.labels ? "GOTO, GOSUB, EXEC or GO#" : "GOTO or GOSUB");
}

bool ParseDimension(Parser& p) {
  if (!IsNameStart(p.grammar, p.SkipBlanks())) return p.Fail("a variable");
  // Read as a reference, then its "(" is the DIM kind: 0x39 or 0x3B.
  size_t mark = p.out.used;
  Type type;
  if (!ParseTarget(p, &type)) return false;
  // The variable token is the first byte after mark; a "(" must follow it.
  if (p.out.used < mark + 2) return p.Fail("\"(\"");
  p.out.Set(mark + 1, type == Type::kString ? kDimString : kDimArray);
  return true;
}

bool ParseDim(Parser& p) {
  if (!ParseDimension(p)) return false;
  while (p.Take(',')) {
    p.out.Put(kComma);
    if (!ParseDimension(p)) return false;
  }
  return true;
}

bool ParsePrint(Parser& p) {
  if (p.Take('#')) {
    p.out.Put(kChannel);
    if (!ParseTyped(p, Type::kNumber)) return false;
  }
  for (;;) {
    int c = p.SkipBlanks();
    if (c < 0 || c == ':') return true;
    if (p.Take(',')) {
      p.out.Put(kComma);
    } else if (p.Take(';')) {
      p.out.Put(kSemicolon);
    } else if (p.grammar.usingToken >= 0 && p.TakeWord("USING")) {
      p.out.Put(p.grammar.usingToken);
    } else {
      Type type;
      if (!ParseExpression(p, &type)) return false;
    }
  }
}

bool TakeSeparator(Parser& p) {
  if (p.Take(',')) {
    p.out.Put(kComma);
  } else if (p.Take(';')) {
    p.out.Put(kSemicolon);
  } else {
    return p.Fail("\",\" or \";\"");
  }
  return true;
}

bool ParseInput(Parser& p) {
  if (p.Take('#')) {
    p.out.Put(kChannel);
    if (!ParseTyped(p, Type::kNumber) || !TakeSeparator(p)) return false;
  } else if (p.grammar.description.inputPrompt && p.SkipBlanks() == '"') {
    Type type;
    if (!ParseExpression(p, &type)) return false;
    if (type != Type::kString) return p.Fail("\",\" or \";\"");
    if (!TakeSeparator(p)) return false;
  }
  return ParseSignature(p, "W*", kComma);
}

}  // namespace

bool ParseStatements(Parser& p) {
  for (;;) {
    const size_t endAt = p.out.BeginStatement();
    int c = p.SkipBlanks();
    if (c < 0 || c == ':') return p.Fail("a statement");
    size_t length = 0;
    const Keyword* k = StatementAt(p.grammar, p.text + p.at, p.length - p.at, &length);
    Syntax syntax = Syntax::kImpliedLet;
    if (k) {
      p.at += length;
      p.out.Put(k->token);
      if (k->extension >= 0) p.out.Put(k->extension);
      syntax = k->syntax;
    } else if (IsNameStart(p.grammar, c)) {
      p.out.Put(kImpliedLet);
    } else {
      return p.Fail("a statement");
    }
    bool ok = true;
    switch (syntax) {
      case Syntax::kText:
        p.SkipBlanks();
        while (p.at < p.length) p.out.Put(p.text[p.at++]);
        p.out.Put(kEndOfText);
        p.out.EndStatement(endAt);
        return true;
      case Syntax::kDashes:
        while (p.at < p.length && p.text[p.at] == '-') ++p.at;
        if (!p.AtEnd()) return p.Fail("the end of the line");
        p.out.EndStatement(endAt);
        return true;
      case Syntax::kIf:
        if (!ParseTyped(p, Type::kNumber)) return false;
        if (p.TakeWord("THEN")) {
          p.out.Put(kThen);
          c = p.SkipBlanks();
          if (c < 0) return p.Fail("a line number or a statement");
          if (IsDigit(c) || c == '.') {
            ok = ParseConstant(p);
            break;
          }
          // The statement after THEN is one of its own.
          p.out.EndStatement(endAt);
          continue;
        }
        if (!p.grammar.description.blockIf || !p.AtStatementEnd()) return p.Fail("THEN");
        break;
      case Syntax::kLet:
      case Syntax::kImpliedLet:
        ok = ParseLet(p);
        break;
      case Syntax::kFor:
        ok = ParseFor(p);
        break;
      case Syntax::kOn:
        ok = ParseOn(p);
        break;
      case Syntax::kDim:
        ok = ParseDim(p);
        break;
      case Syntax::kPrint:
        ok = ParsePrint(p);
        break;
      case Syntax::kInput:
        ok = ParseInput(p);
        break;
      case Syntax::kArguments:
      // No keyword has these: they stand for tokens that are not typed.
      case Syntax::kErrorLine:
      case Syntax::kExtension:
      case Syntax::kNeverSaved:
        ok = ParseSignature(p, k->signature, kComma);
        break;
    }
    if (!ok) return false;
    if (p.AtEnd()) {
      p.out.Put(kEndOfLine);
      p.out.EndStatement(endAt);
      return true;
    }
    if (!p.Take(':')) return p.Fail("\":\" or the end of the line");
    p.out.Put(kColon);
    p.out.EndStatement(endAt);
  }
}
