// The listing proper, after the header: variable tables, main code, the
// immediate-mode line and the extended-memory banks of BASIC XE.
//
// A bank, read on where the previous stage stopped:
//   +0  2  end address in the bank window, 0x4000 + length of its code
//   +2  .. tokenized lines; an empty bank (0x4000) is followed by one byte
#pragma once

#include "app/header.h"
#include "stream/cfile.h"

// 1 when the stages ran (damage in a range included); 0 when the variable
// names could not be stored.
int ListStages(CFile& input, const ProgramLayout& layout);
