// One program listed from its stream, as a single run and each program of
// a batch list it: the banner and source line of full output, -auto's
// choice, the header step, the stages and the closing messages.
#pragma once

#include <cstdint>
#include <optional>

#include "context/findings.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "program/layout.h"
#include "stream/genfile.h"

// What listing a program came to, besides its messages.
struct ProgramOutcome {
  enum class End {
    kListed,     // damage reported or not
    kRefused,    // the header does not add up (without -salvage)
    kNoMemory,   // the variable names could not be stored
    kUnwritten,  // the listing could not be written
  };
  End end = End::kListed;
  const char* refusal = nullptr;  // for kRefused: the failed check's report
  uint32_t programLines = 0;      // lines of the main code and the banks listed whole
  bool headerRead = false;        // the header was read into `layout`
  ProgramLayout layout{};
  std::optional<Dialect> suggested;  // where damage was met: a dialect that lists it cleanly
};

// Lists the program of `input` (its length taken when it was opened) into
// `listing`; `sourcePath` is what full output names it. `settings` end as
// the listing used them (the dialect -auto chose); whether the file has
// banks is the outcome's layout's.
// The run's exit status: 0 when it was listed, 1 otherwise. `findings`,
// when given, is told every variable and line found.
int ListProgram(CGenFile& input, int32_t inputLength, RunSettings& settings, CListing& listing,
                CMessages& messages, const char* sourcePath, ProgramOutcome* outcome = nullptr,
                CFindings* findings = nullptr);
