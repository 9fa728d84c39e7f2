// One text line to one program line, in the frame of program/lines.h:
// a number from 0 to kLargestLineNumber, at most kMaxLineLength bytes,
// its statements (statement.h). A line that does not parse becomes, as
// ENTER makes it, one syntax-error statement (kSyntaxError) holding the
// text after the line number, the byte where the parse stopped with bit 7
// set (none when it stopped at the end or on ESC, which inverted is
// 0x9B), and 0x9B; the names it made are taken back. A line listed as a
// syntax-error line ("ERROR -" and its text) is stored the same way, its
// text as it stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tokenize/grammar.h"
#include "tokenize/names.h"
#include "tokenize/parser.h"

enum class LineOutcome {
  kStored,        // as typed
  kSyntaxError,   // stored as a syntax-error line
  kErrorText,     // a listed syntax-error line, stored as it was
  kNoNumber,      // skipped: the text does not begin with a line number
  kBadNumber,     // skipped: above 32767
  kNoStatement,   // skipped: a number and nothing after it
  kTooLong,       // skipped: more than 255 bytes tokenized
  kTooManyNames,  // skipped: a name past the dialect's number of variables
  kTooDeep,       // skipped: operands nested past kMostNesting
};

struct LineResult {
  LineOutcome outcome;
  unsigned number;       // the line number, when it was read
  size_t faultAt;        // in the text: where the parse stopped
  const char* expected;  // for a syntax error: what would have fitted there
  const uint8_t* bytes;  // the stored line, valid until the next call
  size_t length;
};

LineResult TokenizeLine(const Grammar& grammar, const uint8_t* text, size_t length, NameTable& names,
                        LineBuilder& out);
