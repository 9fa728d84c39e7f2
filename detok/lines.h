// Module detok/: the walk of a range's tokenized lines, statements and
// operands into listing text, the spelling of names in program lines and
// Turbo Basic's LIST indentation. Uses context/, dialect/, number/,
// program/, stream/ and vars/.
//
// Tokenized lines and statements, in the frame of program/lines.h, their
// operands as detok/operand.h reads them. Every length is checked against
// its enclosing range as the frame's checks say; the first that does not
// fit, and an end of input inside a line, stop the range with a "***"
// message in the listing. An operand whose data runs past its statement's
// end is read whole, and the next statement starts where it ended. In a
// file with extended-memory banks the lines numbered kHiddenLine are
// passed over, each listed as an empty line.
//
// One walk reads every line. A line whose every possible read lies inside
// the input is read without a check per byte: kLineReach bytes from its
// start hold all it can read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "detok/context.h"
#include "detok/input_window.h"
#include "stream/genfile.h"

// Statements end within 255 bytes of their line's start, and from a
// statement's last byte a string constant reaches 256 bytes further (a
// REM's text no further).
const int32_t kLineReach = 512;

template <bool kChecked, bool kPlain>
class CLineReader;

// Walks lines of `stream` into the context's listing. The stream is left
// where the reads stopped when the walk is done.
class CLineWalk {
 public:
  CLineWalk(DecodeContext& context, CGenFile& stream);
  ~CLineWalk();
  CLineWalk(const CLineWalk&) = delete;
  CLineWalk& operator=(const CLineWalk&) = delete;

  // 1 when the whole range was listed; 0 when it stopped at a damaged line
  // (damage noted, with the message that stopped it). Each line listed
  // whole counts in the context's linesListed.
  int ListLines(int32_t from, int32_t to);
  // One line at the position, in a range that ends at `limit`: 1 when it
  // decoded, 0 when it stopped the range (reported in the listing).
  int DecodeLine(int32_t limit);

  void Seek(int32_t position) { window.Seek(position); }
  int32_t Position() const { return window.Position(); }
  // The length byte of the line at lineStart, read as the walk reads.
  bool LineLength(int32_t lineStart, int& length);

 private:
  template <bool kChecked, bool kPlain>
  friend class CLineReader;

  // The listing's text is written straight into its buffer: `out` is the
  // next byte, and a token starts only at or below `last`.
  struct Cursor {
    char* out;
    char* last;
  };
  Cursor Acquire();
  // Hands what was written up to `at` to the listing and takes its room.
  Cursor Refresh(char* at);
  // The same around damage reported on standard error, and noted.
  Cursor Report(char* at, DamageKind kind, int32_t offset, const char* format, unsigned value);
  // What stops a range: a message written into the listing from `at` on,
  // noted as the range's damage when the range ends; or damage already
  // reported and noted.
  void StopMessageAt(char* at, DamageKind kind, int32_t offset) {
    stopText = at;
    stopKind = kind;
    stopOffset = offset;
  }
  void StopReported() { stopText = nullptr; }
  void NoteStop();
  // What is rare in a line: names that are no made text (placeholders,
  // extension statements), the observer, the indentation; variable names
  // encoded each time, operands spelled each time, unknown operands.
  // `offset` is the token's in the input.
  Cursor StatementName(char* at, int token, int extension, bool firstOfLine, int32_t offset);
  Cursor OtherOperand(char* at, int token, const TokenAction& action);
  Cursor UnknownOperand(char* at, int token, int32_t offset);
  // The name of variable `number`, one of those a prefix names.
  Cursor FarVariable(char* at, int number);
  // Notes that line `number` holds a line feed in its text.
  void NoteLineFeed(unsigned number);
  // A line decoded where findings are told: its number, offset and text.
  int DecodeToldLine(int32_t limit);

  DecodeContext& context;
  CTokenTexts& texts;
  CInputWindow window;
  NameSpelling spelling;
  bool writes;  // false for a listing that discards its text: nothing need be made
  bool indenting;
  bool plain;             // neither observed, indented, annotated nor told, and written
  char* begin = nullptr;  // where the text not yet handed over starts
  char* out = nullptr;
  char* last = nullptr;
  char* stopText = nullptr;
  DamageKind stopKind = DamageKind::kEndOfInput;
  int32_t stopOffset = -1;
};

// What the listing says where the input ends inside what must be read,
// with the position of that end.
const char kEndOfInputFormat[] = "***Unexpected end of file. (%04lX)\n";

// A range's lines, as CLineWalk::ListLines.
int ListLines(DecodeContext& context, CGenFile& stream, int32_t from, int32_t to);

// "%u " for a 16-bit line number, written to `out` (8 bytes, not ended by
// a 0); returns its length.
size_t LineNumberText(unsigned number, char* out);
