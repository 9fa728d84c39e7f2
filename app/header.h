// The header step: the program's layout read, its summary written in full
// output and its two checks made before any table is read.
#pragma once

#include <cstdint>

#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "program/layout.h"
#include "stream/genfile.h"

// Reads the header from the freshly opened input, whose length was taken
// when it was opened (the layout says whether a BASIC XE file has banks,
// LOMEM 0x00DD), writes the summary in full output and checks the table
// and file lengths. 1 on success; 0 after the failed check was reported, with
// `refusal` (when given) set to its report.
int ReadHeader(CGenFile& file, int32_t fileLength, RunSettings& settings, CListing& listing,
               CMessages& messages, ProgramLayout& layout, const char** refusal = nullptr);
