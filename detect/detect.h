// Module detect/: finds the dialect a program was saved in, by decoding its
// lines in each dialect without writing anything. Uses context/, detok/ and
// stream/.
//
// The choice, in this order:
//   1. the fewest problems (unknown statements, operands or BASIC XL
//      extensions, damaged lines): a dialect with none decodes cleanly;
//   2. the most plausible token sequence (detect/judge.h);
//   3. Atari BASIC, Turbo Basic, BASIC XL, BASIC XE, in this order. A program
//      that decodes cleanly as Atari BASIC uses no token beyond it, and the
//      other dialects read those tokens alike, so it is taken at once.
// After a damaged line the decoding goes on at the next line its length
// byte gives, so that the lines after it count too.
#pragma once

#include <cstdint>

#include "dialect/dialect.h"
#include "program/ranges.h"
#include "stream/genfile.h"

// `cutAt` is the length of a file cut short (else -1): a line that stops
// at its end is where the file was cut, not a problem of the dialect.
// Leaves the stream wherever the last pass stopped; writes nothing, to the
// listing or as a message.
Dialect DetectDialect(CGenFile& stream, const CodeRange* ranges, int rangeCount, int32_t cutAt);
