// -auto: the dialect found from the program itself, before the header step.
#pragma once

#include <cstdint>
#include <optional>

#include "context/messages.h"
#include "context/settings.h"
#include "dialect/dialect.h"
#include "stream/genfile.h"

// Reads the header from the start of `input` and decodes the program's
// lines and its immediate-mode line in each dialect, writing nothing, and
// gives the dialect chosen (detect/detect.h); `input` is left at its start
// again. A program saved with extended-memory banks (LOMEM 0x00DD) is
// BASIC XE without decoding.
//
// False, with nothing chosen, when the header step would refuse the file
// (unless it is salvaged) or when the input cannot be read a second time.
bool FindProgramDialect(CGenFile& input, int32_t fileLength, bool salvage, Dialect* chosen);

// Another dialect to list the program in, where the one `settings` used
// met damage: the one -auto picks, when it differs and the program lists
// in it without any damage. `input` is left at its start.
std::optional<Dialect> SuggestDialect(CGenFile& input, int32_t fileLength, const RunSettings& settings);

// The same for the run: sets its dialect to the one chosen and reports it
// on standard error; without a choice the run stays with Atari BASIC, as
// without a dialect option.
void DetectRunDialect(CGenFile& input, int32_t fileLength, RunSettings& settings, CMessages& messages);
