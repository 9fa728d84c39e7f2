// The listing proper, after the header: variable tables, main code, the
// immediate-mode line and the extended-memory banks of BASIC XE.
#pragma once

#include <cstdint>
#include <vector>

#include "context/findings.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "program/layout.h"
#include "stream/genfile.h"
#include "vars/names.h"

// What the stages found besides the listing.
struct StagesFound {
  uint32_t programLines = 0;  // lines of the main code and the banks listed whole
  // Lines whose text holds a line feed, which breaks them where the
  // listing's lines end with one (the text form of Atari bytes, not -atari).
  std::vector<unsigned> lineFeedLines;
};

// 1 when the stages ran (damage in a range included); 0 when the variable
// names could not be stored. `names` receives them, `found` (when given)
// what else they found; `findings` (when given) is told each variable,
// range and line.
int ListStages(CGenFile& input, const ProgramLayout& layout, const RunSettings& settings, CListing& listing,
               CMessages& messages, CVariableNames& names, StagesFound* found = nullptr,
               CFindings* findings = nullptr);
