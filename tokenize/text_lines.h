// The lines of a listing as Atari bytes, in the layouts of tokenize.h: LF
// ends a line of bytes or of UTF-8 (a CR before it is dropped), 0x9B one
// of the Atari's own text. UTF-8 lines are read back through
// atascii/from_utf8.h. A UTF-8 byte order mark at the start is passed over
// in every layout. Lines that hold nothing but blanks are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "atascii/from_utf8.h"
#include "tokenize/tokenize.h"

// The Atari's end of line, a character of its text, which ends a line for
// ENTER wherever it stands.
const uint8_t kAtasciiEndOfLine = 0x9B;

struct TextLine {
  int number;  // counted from 1 in the text
  const uint8_t* bytes;
  size_t length;
  bool readable;        // false: a UTF-8 line with a character no byte is
  Utf8TextFault fault;  // written as; `fault` says where
  // The column, counted from 1 in characters, of the character that gave
  // bytes[at] (one past the last for the line's length).
  uint32_t Column(size_t at) const;

  // The column of the fault of a line that is not readable.
  uint32_t FaultColumn() const;

  const uint32_t* columns = nullptr;  // for UTF-8; else the column is at + 1
  const uint8_t* raw = nullptr;       // the line as the text holds it
  size_t rawLength = 0;
};

class TextLines {
 public:
  TextLines(const uint8_t* text, size_t size, TextLayout layout);
  // The next line that holds more than blanks; false after the last.
  bool Next(TextLine* line);

 private:
  const uint8_t* text;
  size_t size;
  size_t at = 0;
  int number = 0;
  TextLayout layout;
  std::vector<uint8_t> decoded;  // the UTF-8 line as bytes
  std::vector<uint32_t> columns;
};
