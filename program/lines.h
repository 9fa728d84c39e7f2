// The frame of a tokenized line, the same in every dialect and in every
// range (the program's lines, the immediate-mode line, the banks).
//
// A line at lineStart:
//   +0  2  line number, little-endian
//   +2  1  line length: offset from lineStart to the first byte after it
//   +3  ..  one or more statements
// A statement, inside its line:
//   +0  1  statement end: offset from lineStart, not from the statement,
//          to the first byte after it
//   +1  1  statement token (BASIC XL's extension statement: one byte more)
//   +2  ..  operand tokens up to the statement end, or, for a statement of
//          text (REM, DATA, a syntax-error line), raw text ended by 0x9B
//
// As a reader checks a line, in this order: the line lies within its
// range (LineWithin); each statement leaves a byte for its token
// (StatementHoldsToken) and ends within its line (StatementWithin).
// Positions are a file's, compared as unsigned values. What the operands
// hold is the dialects' (dialect/).
#pragma once

#include <cstddef>
#include <cstdint>

const int kLineNumberAt = 0;
const int kLineLengthAt = 2;
const int kLineHeader = 3;
// The longest line the offsets can describe.
const int kMaxLineLength = 255;
// The number of the immediate-mode line, and in a file saved with
// extended-memory banks the mark of a line not to list.
const unsigned kHiddenLine = 0x8000;
const unsigned kLargestLineNumber = 32767;

inline unsigned LineNumberOf(const uint8_t* line) {
  return static_cast<unsigned>(line[kLineNumberAt] | line[kLineNumberAt + 1] << 8);
}
inline int LineLengthOf(const uint8_t* line) { return line[kLineLengthAt]; }

// Whether a line that ends at lineEnd lies within a range that ends at
// `limit`; one that ends at the limit does.
inline bool LineWithin(int32_t lineStart, int32_t lineEnd, int32_t limit) {
  return !(static_cast<uint32_t>(limit) < static_cast<uint32_t>(lineStart) ||
           static_cast<uint32_t>(limit) < static_cast<uint32_t>(lineEnd));
}
// Whether a statement, whose end byte stands just before afterEnd, leaves
// a byte for its token before its end.
inline bool StatementHoldsToken(int32_t afterEnd, int32_t statementEnd) {
  return static_cast<uint32_t>(afterEnd) < static_cast<uint32_t>(statementEnd);
}
// Whether a statement ends within its line; one that ends with it does.
inline bool StatementWithin(int32_t statementEnd, int32_t lineEnd) {
  return !(static_cast<uint32_t>(lineEnd) < static_cast<uint32_t>(statementEnd));
}
// Whether the line is one not to list: in a file with banks, the number
// kHiddenLine. The reader goes past it by its length byte, without a check
// of its range; a length below kLineHeader would not lead on.
inline bool HiddenLine(bool fileHasBanks, unsigned number) { return fileHasBanks && number == kHiddenLine; }

// A line being made: BeginLine, then for each statement BeginStatement,
// its token and operands, EndStatement; then EndLine. Past its room
// further bytes are only counted, so a line of any length is made to its
// end and its length is known.
struct LineBuilder {
  static const size_t kRoom = 1024;
  uint8_t bytes[kRoom];
  size_t used = 0;

  void Put(int byte) {
    if (used < kRoom) bytes[used] = static_cast<uint8_t>(byte);
    ++used;
  }
  void Set(size_t at, int byte) {
    if (at < kRoom) bytes[at] = static_cast<uint8_t>(byte);
  }

  // The number, and the length byte that EndLine sets.
  void BeginLine(unsigned number) {
    used = 0;
    Put(static_cast<int>(number & 0xFF));
    Put(static_cast<int>(number >> 8));
    Put(0);
  }
  // The statement's end byte, which EndStatement sets: where it stands.
  size_t BeginStatement() {
    const size_t at = used;
    Put(0);
    return at;
  }
  void EndStatement(size_t endAt) { Set(endAt, static_cast<int>(used)); }
  // Sets the length byte; false, leaving it unset, when the line is longer
  // than kMaxLineLength.
  bool EndLine() {
    if (used > static_cast<size_t>(kMaxLineLength)) return false;
    Set(kLineLengthAt, static_cast<int>(used));
    return true;
  }
};
