#include "tokenize/keywords.h"

#include "tokenize/parser.h"

namespace {

// No statement name is longer; a period further on abbreviates nothing.
const size_t kLongestKeyword = 32;

// Whether name begins with text[0..count), in any letter case.
bool Begins(const Keyword& k, const uint8_t* text, size_t count) {
  if (static_cast<size_t>(k.length) < count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (Upper(text[i]) != static_cast<unsigned char>(k.name[i])) return false;
  }
  return true;
}

}  // namespace

const Keyword* StatementAt(const Grammar& grammar, const uint8_t* text, size_t count, size_t* length) {
  size_t dot = 0;
  while (dot < count && dot <= kLongestKeyword && text[dot] != '.') ++dot;
  if (dot < count && text[dot] == '.') {
    const Keyword* whole = nullptr;
    for (const Keyword& k : grammar.statements) {
      if (!Begins(k, text, dot)) continue;
      if (static_cast<size_t>(k.length) > dot) {
        *length = dot + 1;
        return &k;
      }
      // A name the prefix spells whole is that keyword, the period what
      // follows it; where a period lengthens, one of the longer first.
      if (!grammar.description.periodLengthens) {
        *length = dot;
        return &k;
      }
      if (!whole) whole = &k;
    }
    if (whole) {
      *length = dot;
      return whole;
    }
  }
  const Keyword* best = nullptr;
  for (const Keyword& k : grammar.statements) {
    if ((!best || k.length > best->length) && static_cast<size_t>(k.length) <= count &&
        Begins(k, text, static_cast<size_t>(k.length))) {
      best = &k;
    }
  }
  if (best) *length = static_cast<size_t>(best->length);
  return best;
}
