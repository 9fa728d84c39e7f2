// Module detok/: the dialect token tables, the decoders of lines,
// statements and operands, the spelling of names in program lines and
// Turbo Basic's LIST indentation. Uses context/, number/, stream/ and vars/.
//
// Tokenized lines and statements.
//
// A line at lineStart:
//   +0  2  line number, little-endian
//   +2  1  offset from lineStart to the first byte after the line
//   +3  .. statements
// A statement:
//   +0  1  offset from lineStart to the first byte after the statement
//   +1  1  statement token (BASIC XL: 0x5A is followed by one extension byte)
//   +2  .. operand tokens; for REM, DATA and a syntax-error line (0x37) raw
//          text ended by 0x9B instead
// Every length is checked against its enclosing range; the first that does
// not fit, and an end of input inside a line, stop the range with a "***"
// message in the listing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stream/genfile.h"

// 1 when the whole range was listed; 0 when it stopped at a damaged line.
int ListLines(CGenFile& stream, int32_t from, int32_t to);
int DecodeLine(CGenFile& stream, int32_t limit);
int DecodeStatement(CGenFile& stream, int32_t lineStart, int32_t lineEnd);

// "%u " for a 16-bit line number, written to `out` (8 bytes, not ended by
// a 0); returns its length.
size_t LineNumberText(unsigned number, char* out);
