// The frame of a tokenized line, the same in every dialect:
//   +0  2  line number, little-endian
//   +2  1  offset from the line's start to the first byte after it
//   +3  .. statements, each opened by the offset of its own end
#pragma once

const int kLineHeader = 3;
// The longest line the offsets can describe.
const int kMaxLineLength = 255;
// The number of the immediate-mode line, and in extended BASIC XE files
// the mark of a line not to list.
const unsigned kHiddenLine = 0x8000;
const unsigned kLargestLineNumber = 32767;
