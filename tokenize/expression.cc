#include "tokenize/expression.h"

#include <cstdio>
#include <cstring>

#include "dialect/tokens.h"
#include "number/decimal.h"

namespace {

// A name and its suffix stay below what the lister reads as a name.
const size_t kLongestName = 253;

bool IsNameChar(const Grammar& g, int c) {
  return IsLetter(c) || IsDigit(c) || (g.description.underscores && c == '_');
}

// The relational operator at the cursor: 0 to 5 for <= <> >= < > =, -1.
int Relational(Parser& p, size_t* length) {
  int c = p.SkipBlanks();
  int next = p.at + 1 < p.length ? p.text[p.at + 1] : -1;
  *length = 2;
  if (c == '<' && next == '=') return 0;
  if (c == '<' && next == '>') return 1;
  if (c == '>' && next == '=') return 2;
  *length = 1;
  if (c == '<') return 3;
  if (c == '>') return 4;
  if (c == '=') return 5;
  return -1;
}

const Word* BinaryOperator(Parser& p) {
  p.SkipBlanks();
  for (const Word& op : p.grammar.operators) {
    if (MatchWord(p.text + p.at, p.length - p.at, op.name, static_cast<size_t>(op.length))) return &op;
  }
  return nullptr;
}

bool ParseOperand(Parser& p, Type* type);

bool NumericOperand(Parser& p) {
  p.SkipBlanks();
  size_t start = p.at;
  Type type;
  if (!ParseOperand(p, &type)) return false;
  if (type == Type::kNumber) return true;
  p.at = start;
  return p.Fail("a numeric operand");
}

}  // namespace

bool ParseConstant(Parser& p) {
  p.SkipBlanks();
  unsigned char bcd[6];
  DecimalRead read = ReadDecimal(p.text + p.at, p.length - p.at, bcd);
  if (read.status == DecimalStatus::kNone) return p.Fail("a number");
  if (read.status == DecimalStatus::kOutOfRange) return p.Fail("a number from 1E-126 to below 1E+128");
  p.out.Put(kNumber);
  for (unsigned char b : bcd) p.out.Put(b);
  p.at += read.length;
  return true;
}

namespace {

int HexDigit(int c) {
  if (IsDigit(c)) return c - '0';
  c = Upper(c);
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

bool ParseHex(Parser& p) {
  ++p.at;  // the "$"
  unsigned value = 0;
  int digits = 0;
  for (int d; p.at < p.length && (d = HexDigit(p.text[p.at])) >= 0; ++p.at) {
    if (++digits > 4) return p.Fail("at most four hex digits");
    value = value * 16 + static_cast<unsigned>(d);
  }
  if (digits == 0) return p.Fail("a hex digit");
  char text[8];
  int length = snprintf(text, sizeof text, "%u", value);
  unsigned char bcd[6];
  ReadDecimal(reinterpret_cast<const unsigned char*>(text), static_cast<size_t>(length), bcd);
  p.out.Put(kHexNumber);
  for (unsigned char b : bcd) p.out.Put(b);
  return true;
}

// A string constant; "" inside it is one quote, and the end of the line
// closes it too.
bool ParseString(Parser& p) {
  ++p.at;  // the opening quote
  p.out.Put(kString);
  size_t lengthAt = p.out.used;
  p.out.Put(0);
  size_t count = 0;
  while (p.at < p.length) {
    int c = p.text[p.at++];
    if (c == '"') {
      if (p.at >= p.length || p.text[p.at] != '"') break;
      ++p.at;
    }
    p.out.Put(c);
    ++count;
  }
  // Past 255 the line is too long anyway.
  p.out.Set(lengthAt, static_cast<int>(count & 0xFF));
  return true;
}

bool ParseSubscripts(Parser& p, int open, bool string) {
  ++p.at;  // the "("
  p.out.Put(open);
  if (!ParseTyped(p, Type::kNumber)) return false;
  if (string && p.grammar.description.stringArrays && p.Take(';')) {
    p.out.Put(kElementSemicolon);
    if (p.SkipBlanks() != ')') {
      if (!ParseTyped(p, Type::kNumber)) return false;
      if (p.Take(',')) {
        p.out.Put(kInnerComma);
        if (!ParseTyped(p, Type::kNumber)) return false;
      }
    }
  } else if (p.Take(',')) {
    p.out.Put(kInnerComma);
    if (!ParseTyped(p, Type::kNumber)) return false;
  }
  if (!p.Take(')')) return p.Fail("\")\"");
  p.out.Put(kClose);
  return true;
}

// The name's letters at the cursor, in capitals where the dialect keeps
// them so, into `name`; their number, 0 when none.
size_t ReadName(Parser& p, uint8_t* name) {
  size_t length = 0;
  while (p.at + length < p.length && IsNameChar(p.grammar, p.text[p.at + length])) {
    if (length < kLongestName + 1) {
      int c = p.text[p.at + length];
      name[length] = static_cast<uint8_t>(p.grammar.description.capitalNames ? Upper(c) : c);
    }
    ++length;
  }
  return length;
}

bool PutName(Parser& p, const uint8_t* name, size_t length, NameKind kind) {
  int number = p.names.Lookup(name, length, kind);
  if (number < 0) return p.Full();
  if (number >= kOneByteVariables) {
    p.out.Put(p.grammar.description.variablePrefix);
    number -= kOneByteVariables;
  }
  p.out.Put(kFirstVariable + number);
  return true;
}

// A variable at the cursor, which is on a letter.
bool ParseVariable(Parser& p, Type* type, bool scalarOnly) {
  uint8_t name[kLongestName + 1];
  size_t start = p.at;
  size_t length = ReadName(p, name);
  if (length > kLongestName) return p.Fail("a name of at most 253 characters");
  p.at += length;
  if (p.at < p.length && p.text[p.at] == '$' && !scalarOnly) {
    ++p.at;
    *type = Type::kString;
    if (!PutName(p, name, length, NameKind::kString)) return false;
    return p.SkipBlanks() == '(' ? ParseSubscripts(p, kSubstring, true) : true;
  }
  *type = Type::kNumber;
  if (p.SkipBlanks() == '(' && !scalarOnly) {
    if (!PutName(p, name, length, NameKind::kArray)) return false;
    return ParseSubscripts(p, kElement, false);
  }
  if (scalarOnly && p.at < p.length && p.text[p.at] == '$') {
    p.at = start;
    return p.Fail("a numeric variable");
  }
  return PutName(p, name, length, NameKind::kScalar);
}

// The function whose name is at the cursor, where its call fits.
const Function* FunctionAt(Parser& p) {
  const uint8_t* text = p.text + p.at;
  size_t left = p.length - p.at;
  for (const Function& f : p.grammar.functions) {
    size_t length = static_cast<size_t>(f.length);
    if (!MatchWord(text, left, f.name, length)) continue;
    if (f.call == Call::kBare) {
      if (length < left && IsNameChar(p.grammar, text[length])) continue;
      return &f;
    }
    size_t next = length;
    while (next < left && IsBlank(text[next])) ++next;
    if (next < left && text[next] == '(') return &f;
  }
  return nullptr;
}

// Whether the name at the cursor, with the suffix after it, is one of the
// program's variables already: a name that is a function of this dialect
// but was a variable where the program was written (Turbo Basic's
// "TIME=TIME-1") stays that variable.
bool NamesVariable(Parser& p) {
  uint8_t name[kLongestName + 1];
  const size_t start = p.at;
  size_t length = ReadName(p, name);
  if (length > kLongestName) return false;
  NameKind kind = NameKind::kScalar;
  p.at += length;
  if (p.at < p.length && p.text[p.at] == '$') {
    kind = NameKind::kString;
  } else if (p.SkipBlanks() == '(') {
    kind = NameKind::kArray;
  }
  p.at = start;
  return p.names.Find(name, length, kind) >= 0;
}

// The function at the cursor, unless the name is a variable of the program.
const Function* CallAt(Parser& p) {
  const Function* f = FunctionAt(p);
  return f && !NamesVariable(p) ? f : nullptr;
}

bool ParseCall(Parser& p, const Function& f, Type* type) {
  p.at += static_cast<size_t>(f.length);
  p.out.Put(f.token);
  *type = f.result;
  if (f.call == Call::kBare) return true;
  p.Take('(');
  if (f.call == Call::kParen) p.out.Put(kFunctionOpen);
  if (!ParseSignature(p, f.signature.c_str(), kInnerComma)) return false;
  if (!p.Take(')')) return p.Fail("\")\"");
  p.out.Put(kClose);
  return true;
}

// A string operand compared with another gives a number; the other is a
// single string operand too.
bool AfterString(Parser& p, Type* type) {
  size_t length;
  int relational = Relational(p, &length);
  if (relational < 0) return true;
  p.at += length;
  p.out.Put(kStringRelations + relational);
  p.SkipBlanks();
  size_t start = p.at;
  int c = p.SkipBlanks();
  Type right = Type::kNumber;
  bool read;
  if (c == '"') {
    read = ParseString(p);
    right = Type::kString;
  } else if (IsNameStart(p.grammar, c)) {
    const Function* f = CallAt(p);
    read = f ? ParseCall(p, *f, &right) : ParseVariable(p, &right, false);
  } else {
    read = false;
  }
  if (!read && p.fault != Fault::kNone) return false;
  if (!read || right != Type::kString) {
    p.at = start;
    return p.Fail("a string operand");
  }
  *type = Type::kNumber;
  return true;
}

bool ParseOperandAtDepth(Parser& p, Type* type);

// Every operand inside another (a sign, NOT, parentheses, arguments,
// subscripts) is parsed through here, so that its depth is bounded.
bool ParseOperand(Parser& p, Type* type) {
  if (p.depth >= kMostNesting) {
    if (p.fault == Fault::kNone) {
      p.fault = Fault::kTooDeep;
      p.faultAt = p.at;
    }
    return false;
  }
  ++p.depth;
  const bool parsed = ParseOperandAtDepth(p, type);
  --p.depth;
  return parsed;
}

bool ParseOperandAtDepth(Parser& p, Type* type) {
  const Grammar& g = p.grammar;
  int c = p.SkipBlanks();
  *type = Type::kNumber;
  if (c == '-' || c == '+') {
    ++p.at;
    p.out.Put(c == '-' ? kUnaryMinus : kUnaryPlus);
    return NumericOperand(p);
  }
  if (c == '(') {
    ++p.at;
    p.out.Put(kOpen);
    if (!ParseTyped(p, Type::kNumber)) return false;
    if (!p.Take(')')) return p.Fail("\")\"");
    p.out.Put(kClose);
    return true;
  }
  if (IsDigit(c) || c == '.') return ParseConstant(p);
  if (c == '"') {
    ParseString(p);
    *type = Type::kString;
    return AfterString(p, type);
  }
  if (c == '$' && g.description.hexConstants) return ParseHex(p);
  if (c == '%' && p.at + 1 < p.length && IsDigit(p.text[p.at + 1]) &&
      g.percentTokens[p.text[p.at + 1] - '0'] >= 0) {
    p.out.Put(g.percentTokens[p.text[p.at + 1] - '0']);
    p.at += 2;
    return true;
  }
  if (!IsNameStart(g, c)) return p.Fail("an expression");
  if (MatchWord(p.text + p.at, p.length - p.at, "NOT", 3)) {
    p.at += 3;
    p.out.Put(kNot);
    return NumericOperand(p);
  }
  const Function* f = CallAt(p);
  if (!(f ? ParseCall(p, *f, type) : ParseVariable(p, type, false))) return false;
  return *type == Type::kString ? AfterString(p, type) : true;
}

bool IsGroupEnd(Parser& p) {
  int c = p.SkipBlanks();
  return c < 0 || c == ':' || c == ')';
}

bool ParseItem(Parser& p, char kind) {
  Type type;
  switch (kind) {
    case 'N':
      return ParseTyped(p, Type::kNumber);
    case 'S':
      return ParseTyped(p, Type::kString);
    case 'E':
      return ParseExpression(p, &type);
    case 'V': {
      p.SkipBlanks();
      size_t start = p.at;
      if (!ParseTarget(p, &type)) return false;
      if (type == Type::kNumber) return true;
      p.at = start;
      return p.Fail("a numeric variable");
    }
    case 'W':
      return ParseTarget(p, &type);
    case 'T':
      if (!p.Take('#')) return ParseTyped(p, Type::kNumber);
      p.out.Put(kChannel);
      return ParseLabel(p);
    default:
      return ParseLabel(p);
  }
}

// Any expressions after "," or ";" as typed, after an optional channel.
bool ParseAnyList(Parser& p, int comma) {
  if (p.Take('#')) {
    p.out.Put(kChannel);
    if (!ParseTyped(p, Type::kNumber)) return false;
  }
  while (!IsGroupEnd(p)) {
    if (p.Take(',')) {
      p.out.Put(comma);
    } else if (p.Take(';')) {
      p.out.Put(kSemicolon);
    } else {
      Type type;
      if (!ParseExpression(p, &type)) return false;
    }
  }
  return true;
}

bool ParseSpelled(Parser& p, const char* from, const char* to, int comma) {
  bool afterChannel = false;
  for (const char* s = from; s < to; ++s) {
    switch (*s) {
      case 'N':
      case 'S':
      case 'E':
      case 'V':
      case 'W':
      case 'T':
      case 'L': {
        bool repeat = s + 1 < to && s[1] == '*';
        if (!ParseItem(p, *s)) return false;
        while (repeat && p.Take(',')) {
          p.out.Put(comma);
          if (!ParseItem(p, *s)) return false;
        }
        if (repeat) ++s;
        afterChannel = false;
        break;
      }
      case '#':
        if (!p.Take('#')) return p.Fail("\"#\"");
        p.out.Put(kChannel);
        if (!ParseTyped(p, Type::kNumber)) return false;
        afterChannel = true;
        break;
      case '@':
        if (p.Take('#')) {
          p.out.Put(kChannel);
          if (!ParseTyped(p, Type::kNumber)) return false;
          if (p.Take(',')) {
            p.out.Put(kComma);
          } else if (p.Take(';')) {
            p.out.Put(kSemicolon);
          } else {
            return p.Fail("\",\"");
          }
        }
        break;
      case ',':
        if (p.Take(',')) {
          p.out.Put(comma);
        } else if (afterChannel && p.Take(';')) {
          p.out.Put(kSemicolon);
        } else {
          return p.Fail("\",\"");
        }
        afterChannel = false;
        break;
      case '+': {
        int c = p.SkipBlanks();
        if (c != '+' && c != '-') return p.Fail("\"+\" or \"-\"");
        ++p.at;
        p.out.Put(c == '+' ? kPlus : kMinus);
        break;
      }
      case '[': {
        const char* close = s + 1;
        for (int depth = 1; close < to; ++close) {
          if (*close == '[') ++depth;
          if (*close == ']' && --depth == 0) break;
        }
        if (!IsGroupEnd(p) && !ParseSpelled(p, s + 1, close, comma)) return false;
        s = close;
        break;
      }
      case '~':
        if (!ParseAnyList(p, comma)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

bool ParseExpression(Parser& p, Type* type) {
  if (!ParseOperand(p, type)) return false;
  for (;;) {
    size_t length;
    int relational = Relational(p, &length);
    const Word* op = relational < 0 ? BinaryOperator(p) : nullptr;
    if (relational < 0 && !op) return true;
    // A string compares only where it was read (AfterString).
    if (*type == Type::kString) return p.Fail("a relational operator");
    if (relational >= 0) {
      p.at += length;
      p.out.Put(kNumericRelations + relational);
    } else {
      p.at += static_cast<size_t>(op->length);
      p.out.Put(op->token);
    }
    if (!NumericOperand(p)) return false;
    *type = Type::kNumber;
  }
}

bool ParseTyped(Parser& p, Type want) {
  p.SkipBlanks();
  size_t start = p.at;
  Type type;
  if (!ParseExpression(p, &type)) return false;
  if (type == want) return true;
  p.at = start;
  return p.Fail(want == Type::kNumber ? "a numeric expression" : "a string expression");
}

bool ParseTarget(Parser& p, Type* type, bool scalarOnly) {
  if (!IsNameStart(p.grammar, p.SkipBlanks())) return p.Fail("a variable");
  return ParseVariable(p, type, scalarOnly);
}

bool ParseLabel(Parser& p) {
  if (!IsNameStart(p.grammar, p.SkipBlanks())) return p.Fail("a label");
  uint8_t name[kLongestName + 1];
  size_t length = ReadName(p, name);
  if (length > kLongestName) return p.Fail("a name of at most 253 characters");
  p.at += length;
  return PutName(p, name, length, NameKind::kLabel);
}

bool ParseSignature(Parser& p, const char* signature, int comma) {
  return ParseSpelled(p, signature, signature + strlen(signature), comma);
}
