#include "tokenize/line.h"

#include "dialect/tokens.h"
#include "program/lines.h"
#include "tokenize/statement.h"

namespace {

LineResult Finish(LineBuilder& out, LineResult result) {
  if (!out.EndLine()) {
    result.outcome = LineOutcome::kTooLong;
    return result;
  }
  result.bytes = out.bytes;
  result.length = out.used;
  return result;
}

// The syntax-error line of text[from..length), byte `mark` inverted.
LineResult ErrorLine(LineBuilder& out, LineResult result, const uint8_t* text, size_t from, size_t length,
                     size_t mark) {
  out.BeginLine(result.number);
  const size_t endAt = out.BeginStatement();
  out.Put(kSyntaxError);
  // ESC inverted would be the line end itself: it stays as it is.
  for (size_t i = from; i < length; ++i) out.Put(i == mark && text[i] != 0x1B ? text[i] | 0x80 : text[i]);
  out.Put(kEndOfText);
  out.EndStatement(endAt);
  return Finish(out, result);
}

// "ERROR -", "ERROR-" and the blanks after it, in any letter case: the
// length, or 0.
size_t ErrorKeyword(const uint8_t* text, size_t length) {
  size_t at = MatchWord(text, length, "ERROR", 5);
  if (at == 0) return 0;
  while (at < length && text[at] == ' ') ++at;
  if (at >= length || text[at] != '-') return 0;
  ++at;
  while (at < length && text[at] == ' ') ++at;
  return at;
}

}  // namespace

LineResult TokenizeLine(const Grammar& grammar, const uint8_t* text, size_t length, NameTable& names,
                        LineBuilder& out) {
  LineResult result{LineOutcome::kStored, 0, 0, nullptr, nullptr, 0};
  size_t at = 0;
  while (at < length && IsBlank(text[at])) ++at;
  if (at >= length || !IsDigit(text[at])) {
    result.outcome = LineOutcome::kNoNumber;
    result.faultAt = at;
    return result;
  }
  unsigned long number = 0;
  for (; at < length && IsDigit(text[at]); ++at) {
    if (number <= kLargestLineNumber) number = number * 10 + static_cast<unsigned>(text[at] - '0');
  }
  if (number > kLargestLineNumber) {
    result.outcome = LineOutcome::kBadNumber;
    return result;
  }
  result.number = static_cast<unsigned>(number);
  while (at < length && IsBlank(text[at])) ++at;
  if (at >= length) {
    result.outcome = LineOutcome::kNoStatement;
    return result;
  }
  const size_t start = at;
  if (size_t keyword = ErrorKeyword(text + start, length - start)) {
    result.outcome = LineOutcome::kErrorText;
    return ErrorLine(out, result, text, start + keyword, length, length);
  }

  const int known = names.Count();
  out.BeginLine(result.number);
  Parser p(text, length, grammar, names, out);
  p.at = start;
  if (ParseStatements(p)) {
    result = Finish(out, result);
    if (result.outcome == LineOutcome::kTooLong) names.Truncate(known);
    return result;
  }
  names.Truncate(known);
  result.faultAt = p.faultAt;
  if (p.fault == Fault::kTooManyNames || p.fault == Fault::kTooDeep) {
    result.outcome = p.fault == Fault::kTooDeep ? LineOutcome::kTooDeep : LineOutcome::kTooManyNames;
    return result;
  }
  result.outcome = LineOutcome::kSyntaxError;
  result.expected = p.expected;
  return ErrorLine(out, result, text, start, length, p.faultAt);
}
