#include "detect/judge.h"

#include <cstring>

#include "dialect/tokens.h"

namespace {

// What a statement takes, for the judge: 'n' needs operands, '-' takes
// none, '?' either, 'x' is never saved.
char ArityOf(const TokenRow& row) {
  switch (row.syntax) {
    case Syntax::kNeverSaved:
      return 'x';
    case Syntax::kDashes:
      return '-';
    case Syntax::kArguments:
      break;
    default:
      return '?';
  }
  const char* takes = row.takes;
  if (takes[0] == '\0') return '-';
  // Wholly in brackets: the bracket that closes the first one ends it.
  if (takes[0] == '[') {
    int depth = 0;
    const char* s = takes;
    for (; *s; ++s) {
      if (*s == '[') ++depth;
      if (*s == ']' && --depth == 0) break;
    }
    if (*s == ']' && s[1] == '\0') return '?';
  }
  return 'n';
}

// A function whose "(" is a token of its own after it.
bool IsCall(const TokenRow* row) {
  if (!row || row->kind != TokenKind::kFunction || row->takes[1] != '(') return false;
  size_t length = strlen(row->name);
  return length == 0 || row->name[length - 1] != '(';
}

// The first dialect's tokens mean the same in every dialect; the judge
// weighs only those beyond them.
bool BeyondFirstStatements(int token) { return !StatementRow(Describe(kDialectOrder[0]), token); }
bool BeyondFirstOperands(int token) { return !OperandRow(Describe(kDialectOrder[0]), token); }

// What the judge weighs of a statement: its arity, beyond the first
// dialect's statements; 0 where it weighs nothing.
char JudgedArity(const TokenRow& row) { return BeyondFirstStatements(row.code) ? ArityOf(row) : 0; }

// Whether two dialects' rows of a token are read, and judged, alike: null
// for a token neither has.
bool ReadAlike(const DialectDescription& a, const TokenRow* x, const DialectDescription& b,
               const TokenRow* y) {
  if (!x || !y) return x == y;
  if (strcmp(x->name, y->name) != 0 || x->kind != y->kind || x->syntax != y->syntax) return false;
  if (x->kind == TokenKind::kStatement) {
    // An extension byte makes a statement of each: no two dialects are alike in it.
    return x->code != a.extensionToken && y->code != b.extensionToken && JudgedArity(*x) == JudgedArity(*y);
  }
  return IsCall(x) == IsCall(y);
}

}  // namespace

struct JudgedTokens {
  char arity[256];           // of a statement, 0 where not judged
  bool knownStatement[256];  // the dialect has a row for the statement token
  bool knownOperand[256];    // ... for the operand token, or it is a variable's
  bool call[256];            // an operand function whose "(" follows it
  bool weighed[256];         // ... one beyond the first dialect's
  int statementAlike[256];   // the sets in which every dialect reads the token alike
  int operandAlike[256];
};

namespace {

// The sets in which every dialect reads each token alike, the same for
// every judge. Reading alike is an equivalence, so a set reads a token
// alike where each of its dialects reads it as the next one does.
void MarkAlike(JudgedTokens& judged) {
  for (int token = 0; token < 256; ++token) {
    bool statements = true, operands = true;
    for (int set = kAlikeSets - 1; set >= 0; --set) {
      const DialectDescription& d = Describe(kDialectOrder[set]);
      const DialectDescription& next = Describe(kDialectOrder[set + 1]);
      statements = statements && ReadAlike(d, StatementRow(d, token), next, StatementRow(next, token));
      // A variable's prefix in one is no operand of a row in the other.
      operands = operands && ReadAlike(d, OperandRow(d, token), next, OperandRow(next, token)) &&
                 (d.variablePrefix == token) == (next.variablePrefix == token);
      if (statements) judged.statementAlike[token] |= 1 << set;
      if (operands) judged.operandAlike[token] |= 1 << set;
    }
  }
}

void MakeJudged(const DialectDescription& d, JudgedTokens& judged) {
  for (int token = 0; token < 256; ++token) {
    const TokenRow* row = StatementRow(d, token);
    judged.knownStatement[token] = row != nullptr;
    if (row && token != d.extensionToken) judged.arity[token] = JudgedArity(*row);
    const TokenRow* operand = OperandRow(d, token);
    // A variable's prefix is known only with the variable token after it.
    judged.knownOperand[token] = token >= kFirstVariable || operand != nullptr;
    judged.call[token] = IsCall(operand);
    judged.weighed[token] = judged.call[token] && BeyondFirstOperands(token);
  }
}

struct AllJudged {
  JudgedTokens of[kDialectCount];  // in kDialectOrder
};

AllJudged MakeAllJudged() {
  AllJudged all{};
  MarkAlike(all.of[0]);
  for (int i = 0; i < kDialectCount; ++i) {
    if (i > 0) {
      memcpy(all.of[i].statementAlike, all.of[0].statementAlike, sizeof all.of[i].statementAlike);
      memcpy(all.of[i].operandAlike, all.of[0].operandAlike, sizeof all.of[i].operandAlike);
    }
    MakeJudged(Describe(kDialectOrder[i]), all.of[i]);
  }
  return all;
}

const JudgedTokens& JudgedOf(Dialect dialect) {
  static const AllJudged kAll = MakeAllJudged();
  return kAll.of[PlaceInOrder(dialect)];
}

}  // namespace

int AlikeSetsOf(Dialect dialect) {
  const int at = PlaceInOrder(dialect);
  int sets = 0;
  for (int set = 0; set < kAlikeSets && set <= at; ++set) sets |= 1 << set;
  return sets;
}

CDialectJudge::CDialectJudge(Dialect dialect)
    : description(Describe(dialect)), tokens(JudgedOf(dialect)), sets(AlikeSetsOf(dialect)) {}

void CDialectJudge::BeginLine() {
  EndStatement();
  alike = (1 << kAlikeSets) - 1;
}

void CDialectJudge::Statement(int token, int extension) {
  EndStatement();
  token &= 0xFF;
  alike &= tokens.statementAlike[token];
  if (token == description.extensionToken) {
    // The byte after it selects the statement, and its row.
    const TokenRow* row = StatementRow(description, token, extension);
    if (!row) ++problems;
    arity = row ? ArityOf(*row) : 0;
  } else {
    if (!tokens.knownStatement[token]) ++problems;
    arity = tokens.arity[token];
  }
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
  token &= 0xFF;
  if (prefixOpen) {
    prefixOpen = false;
    // The variable after a prefix: the two are one operand.
    if (token >= kFirstVariable) return;
    ++problems;
  }
  if (token == description.variablePrefix) {
    prefixOpen = true;
  } else if (!tokens.knownOperand[token]) {
    ++problems;
  }
  alike &= tokens.operandAlike[token];

  bool call = token == kFunctionOpen;
  if (callJudged) {
    score += call ? 1 : -1;
  } else if (call && !afterFunction) {
    --score;
  }
  callJudged = tokens.weighed[token];
  afterFunction = tokens.call[token];

  if (token == kColon || token == kEndOfLine) {
    EndStatement();
  } else {
    ++operands;
  }
}

void CDialectJudge::LineStopped(bool damaged) {
  if (damaged || prefixOpen) ++problems;
  prefixOpen = false;
  arity = 0;
  afterFunction = false;
  callJudged = false;
}

void CDialectJudge::Finish() {
  if (prefixOpen) ++problems;
  prefixOpen = false;
  EndStatement();
}

void CDialectJudge::EndStatement() {
  if (callJudged) --score;  // a function at the very end of its statement
  callJudged = false;
  afterFunction = false;
  if (arity == 'n') score += operands > 0 ? 1 : -1;
  if (arity == '-') score += operands == 0 ? 1 : -1;
  arity = 0;
  operands = 0;
}
