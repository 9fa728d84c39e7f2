// The listing proper, after the header: variable tables, main code, the
// immediate-mode line and the extended-memory banks of BASIC XE.
#pragma once

#include <cstdint>

#include "context/findings.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "program/layout.h"
#include "stream/genfile.h"
#include "vars/names.h"

// 1 when the stages ran (damage in a range included); 0 when the variable
// names could not be stored. `names` receives them, `programLines` (when
// given) how many lines of the main code and the banks were listed whole;
// `findings` (when given) is told each variable, range and line.
int ListStages(CGenFile& input, const ProgramLayout& layout, const RunSettings& settings, CListing& listing,
               CMessages& messages, CVariableNames& names, uint32_t* programLines = nullptr,
               CFindings* findings = nullptr);
