// What the parse of one line holds: the line's bytes and where it stands
// in them, the tokens made so far, the dialect's tables and names, and the
// first fault. Every parse function returns false at a fault, which stops
// the line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "program/lines.h"
#include "tokenize/grammar.h"
#include "tokenize/names.h"

// A blank between tokens: the blank, and a TAB (0x09) that a PC editor
// wrote for blanks; in a string, REM or DATA a TAB is text.
const int kTab = 0x09;
inline bool IsBlank(int c) { return c == ' ' || c == kTab; }

enum class Fault : uint8_t {
  kNone,
  kSyntax,        // `expected` says what would have fitted at `faultAt`
  kTooManyNames,  // a new name past the dialect's number of variables
  kTooDeep,       // operands nested past kMostNesting
};

// How deep operands nest: each level is a token, so a line of 255 bytes
// nests far less deep, and the parse's stack stays small.
const int kMostNesting = 1000;

struct Parser {
  const uint8_t* text;
  size_t length;
  size_t at;
  const Grammar& grammar;
  NameTable& names;
  LineBuilder& out;
  Fault fault = Fault::kNone;
  size_t faultAt = 0;
  const char* expected = nullptr;
  int depth = 0;  // operands open around the cursor

  Parser(const uint8_t* text, size_t length, const Grammar& grammar, NameTable& names, LineBuilder& out)
      : text(text), length(length), at(0), grammar(grammar), names(names), out(out) {}

  bool Fail(const char* what) {
    if (fault == Fault::kNone) {
      fault = Fault::kSyntax;
      faultAt = at;
      expected = what;
    }
    return false;
  }
  bool Full() {
    if (fault == Fault::kNone) {
      fault = Fault::kTooManyNames;
      faultAt = at;
    }
    return false;
  }

  // Moves `at` past blanks: the byte there, or -1 at the end of the line.
  int SkipBlanks() {
    while (at < length && IsBlank(text[at])) ++at;
    return at < length ? text[at] : -1;
  }
  bool AtEnd() { return SkipBlanks() < 0; }
  // Whether the statement ends here: ":" or the end of the line.
  bool AtStatementEnd() {
    int c = SkipBlanks();
    return c < 0 || c == ':';
  }
  // Takes `c` after blanks.
  bool Take(int c) {
    if (SkipBlanks() != c) return false;
    ++at;
    return true;
  }
  // Takes a keyword, in any letter case, after blanks.
  bool TakeWord(const char* word, int length);
  bool TakeWord(const char* word);
};

// An ASCII letter in capitals.
inline int Upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
inline bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }
// Where a name may begin: a letter, and in Turbo Basic "_" too.
inline bool IsNameStart(const Grammar& g, int c) {
  return IsLetter(c) || (g.description.underscores && c == '_');
}

// How many bytes of text[0..count) spell `word` (upper case), in any case;
// 0 when they do not.
size_t MatchWord(const uint8_t* text, size_t count, const char* word, size_t length);
