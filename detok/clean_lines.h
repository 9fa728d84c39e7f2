// Lines that decode without a message, read straight from an input held in
// memory: the common case, at a fraction of the cost of the byte-by-byte
// decoders, which stay for everything else.
//
// A line is clean when the general decoders would list it without a
// message, without reading past the end of the input and without anything
// else that needs them (an unknown token, a BASIC XL extension, a REM
// without its end, a name too long to keep made). Its text is then
// byte for byte theirs, and the position after it is theirs too: a
// constant that runs over its statement's end moves the next statement, as
// it does there. The first line that is not clean is left for them.
#pragma once

#include <cstdint>

#include "context/listing.h"

// Whether the run's settings let clean lines be decoded here: they do not
// while offsets are annotated, while an observer is told every token, for
// Turbo Basic's LIST form (its indentation follows every statement) and
// for a listing that discards its text.
bool CleanLinesApply();

// Lists the clean lines of bytes[0, count) from `at` while it stays below
// `to`, where the range ends, each ended as ListLines ends a line, into
// `out`. Moves `at` past them; returns whether there was one.
bool ListCleanLines(const unsigned char* bytes, int32_t count, int32_t& at, int32_t to, CListing& out);
