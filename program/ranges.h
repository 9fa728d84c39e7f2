// Where the listing reads a program's parts, after the header: the
// variable tables, the main code, the immediate-mode line, the banks.
//
// A salvage run reads no range past the end of the file: one that starts
// beyond it starts at the end, so that its end-of-input report names where
// the file ends, and only the entries of the tables the file holds are read.
//
// A bank of an extended BASIC XE file, read on where the stage before it
// stopped:
//   +0  2  end address in the bank window, 0x4000 + length of its code
//   +2  .. tokenized lines; an empty bank (0x4000) is followed by one byte
#pragma once

#include <cstdint>

#include "program/layout.h"

// A range of lines, as file positions: from up to before to.
struct CodeRange {
  int32_t from;
  int32_t to;
};

int32_t RangeStart(int32_t from, int32_t to, int32_t fileLength, bool salvage);
CodeRange MainCode(const ProgramLayout& layout, bool salvage);
CodeRange ImmediateCode(const ProgramLayout& layout, bool salvage);

// How many name bytes and value entries are read.
struct TableExtent {
  uint16_t nameBytes;
  uint16_t variables;
  bool cut;  // fewer than the header gives: the file ends inside the tables
};
TableExtent VariableTables(const ProgramLayout& layout, bool salvage);

const int kBankCount = 4;
const unsigned kBankWindow = 0x4000;
// The byte that follows an empty bank's end word, passed over unread.
const int kEmptyBankFiller = 1;

struct BankEnd {
  bool valid;      // false: the word lies below the bank window
  int32_t length;  // of the bank's code
};
inline BankEnd BankEndOf(unsigned word) {
  if (word < kBankWindow) return {false, 0};
  return {true, static_cast<int32_t>(word - kBankWindow)};
}
