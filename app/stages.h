// The listing proper, after the header: variable tables, main code, the
// immediate-mode line and the extended-memory banks of BASIC XE.
//
// A bank, read on where the previous stage stopped:
//   +0  2  end address in the bank window, 0x4000 + length of its code
//   +2  .. tokenized lines; an empty bank (0x4000) is followed by one byte
#pragma once

#include "app/header.h"
#include "stream/genfile.h"

// Where a range of lines is read from. A salvage run reads no range past
// the end of the file: one that starts beyond it starts at the end, so
// that its end-of-input report names where the file ends.
int32_t RangeStart(int32_t from, int32_t to, int32_t fileLength);

// 1 when the stages ran (damage in a range included); 0 when the variable
// names could not be stored.
int ListStages(CGenFile& input, const ProgramLayout& layout);
