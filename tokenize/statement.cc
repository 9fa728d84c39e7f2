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
  const size_t mark = p.out.used;
  Type type;
  if (!ParseTarget(p, &type)) return false;
  // The variable's token, after its prefix where it has one (the prefix is
  // no variable token); a "(" must follow it.
  const bool prefixed = mark < LineBuilder::kRoom && p.out.used > mark && p.out.bytes[mark] < kFirstVariable;
  const size_t open = mark + (prefixed ? 2 : 1);
  if (p.out.used <= open) return p.Fail("\"(\"");
  p.out.Set(open, type == Type::kString ? kDimString : kDimArray);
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

// What the parse of a statement leaves.
enum class After {
  kFault,
  kLineEnd,    // the statement ended the line
  kStatement,  // another statement follows in the line
};

// What follows a statement's token, by its syntax, and its end.
After ParseRest(Parser& p, Syntax syntax, const char* signature, size_t endAt) {
  bool ok = true;
  switch (syntax) {
    case Syntax::kText:
      // Only blanks: a TAB here may be the text's first character.
      while (p.at < p.length && p.text[p.at] == ' ') ++p.at;
      while (p.at < p.length) p.out.Put(p.text[p.at++]);
      p.out.Put(kEndOfText);
      p.out.EndStatement(endAt);
      return After::kLineEnd;
    case Syntax::kDashes:
      while (p.at < p.length && p.text[p.at] == '-') ++p.at;
      if (!p.AtEnd()) {
        p.Fail("the end of the line");
        return After::kFault;
      }
      p.out.EndStatement(endAt);
      return After::kLineEnd;
    case Syntax::kIf:
      if (!ParseTyped(p, Type::kNumber)) return After::kFault;
      if (p.TakeWord("THEN")) {
        p.out.Put(kThen);
        int c = p.SkipBlanks();
        if (c < 0) {
          p.Fail("a line number or a statement");
          return After::kFault;
        }
        if (IsDigit(c) || c == '.') {
          ok = ParseConstant(p);
          break;
        }
        // The statement after THEN is one of its own.
        p.out.EndStatement(endAt);
        return After::kStatement;
      }
      if (!p.grammar.description.blockIf || !p.AtStatementEnd()) {
        p.Fail("THEN");
        return After::kFault;
      }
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
      ok = ParseSignature(p, signature, kComma);
      break;
  }
  if (!ok) return After::kFault;
  if (p.AtEnd()) {
    p.out.Put(kEndOfLine);
    p.out.EndStatement(endAt);
    return After::kLineEnd;
  }
  if (!p.Take(':')) {
    p.Fail("\":\" or the end of the line");
    return After::kFault;
  }
  p.out.Put(kColon);
  p.out.EndStatement(endAt);
  return After::kStatement;
}

// A statement that begins with a keyword of the dialect but does not read
// as that statement, read again as an assignment to a variable of that
// name: a variable made where the word was no keyword ("Hitclr=53278" of
// a BASIC XE program, whose HITCLR takes nothing). When that fails too,
// the keyword's fault stands.
After ReadAsAssignment(Parser& p, size_t start, size_t endAt, int names) {
  const Fault fault = p.fault;
  const size_t faultAt = p.faultAt;
  const char* expected = p.expected;
  p.fault = Fault::kNone;
  p.at = start;
  p.out.used = endAt + 1;
  p.names.Truncate(names);
  p.out.Put(kImpliedLet);
  After after = ParseRest(p, Syntax::kImpliedLet, "", endAt);
  if (after == After::kFault) {
    p.fault = fault;
    p.faultAt = faultAt;
    p.expected = expected;
  }
  return after;
}

}  // namespace

bool ParseStatements(Parser& p) {
  for (;;) {
    const size_t endAt = p.out.BeginStatement();
    int c = p.SkipBlanks();
    if (c < 0 || c == ':') return p.Fail("a statement");
    const size_t start = p.at;
    const int names = p.names.Count();
    size_t length = 0;
    const Keyword* k = StatementAt(p.grammar, p.text + p.at, p.length - p.at, &length);
    After after;
    if (k) {
      p.at += length;
      p.out.Put(k->token);
      if (k->extension >= 0) p.out.Put(k->extension);
      after = ParseRest(p, k->syntax, k->signature, endAt);
      if (after == After::kFault && p.fault == Fault::kSyntax && k->syntax != Syntax::kLet &&
          IsNameStart(p.grammar, c)) {
        after = ReadAsAssignment(p, start, endAt, names);
      }
    } else if (IsNameStart(p.grammar, c)) {
      p.out.Put(kImpliedLet);
      after = ParseRest(p, Syntax::kImpliedLet, "", endAt);
    } else {
      return p.Fail("a statement");
    }
    if (after != After::kStatement) return after == After::kLineEnd;
  }
}
