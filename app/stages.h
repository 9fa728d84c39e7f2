// The listing proper, after the header: variable tables, main code, the
// immediate-mode line and the extended-memory banks of BASIC XE.
#pragma once

#include "program/layout.h"
#include "stream/genfile.h"

// 1 when the stages ran (damage in a range included); 0 when the variable
// names could not be stored.
int ListStages(CGenFile& input, const ProgramLayout& layout);
