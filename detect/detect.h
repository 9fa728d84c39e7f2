// Module detect/: finds the dialect a program was saved in, by decoding its
// lines in each dialect without writing anything. Uses context/, detok/,
// program/, vars/ and stream/.
//
// The choice is the one rule of dialect/choice.h over the trials in each
// dialect:
//   1. the fewest problems (unknown statements, operands or BASIC XL
//      extensions, damaged lines): a dialect with none decodes cleanly;
//   2. the most plausible token sequence (detect/judge.h);
//   3. the earlier of kDialectOrder: Atari BASIC, Turbo Basic, BASIC XL,
//      BASIC XE. A program that decodes cleanly as Atari BASIC uses no token
//      beyond it, and the other dialects read those tokens alike, so it is
//      taken at once.
// After a damaged line the decoding goes on at the next line its length
// byte gives, so that the lines after it count too, though the listing
// stops there. So where no dialect decodes cleanly, the listings of the
// dialect chosen and of each earlier one are made (as plain text, with the
// messages, in full), and the earliest that lists the program the same
// bytes is taken: the lines after the damage then decide only where the
// listings differ.
#pragma once

#include <cstdint>

#include "dialect/dialect.h"
#include "program/layout.h"
#include "stream/genfile.h"

// The program's lines and its immediate-mode line, where `layout` and
// `salvage` put them, as a run reads them (program/ranges.h). In a file
// cut short a line that stops at its end is where the file was cut, not a
// problem of the dialect. Leaves the stream wherever the last pass
// stopped; writes nothing, to the listing or as a message.
Dialect DetectDialect(CGenFile& stream, const ProgramLayout& layout, bool salvage);
