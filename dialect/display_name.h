// The form in which a name is printed in program lines: in the BASIC XL and
// XE dialects every ASCII capital after the first character is lower-cased
// ("PRINT" prints as Print, " GOTO " as goto between its blanks); the first
// character, digits, punctuation and bytes from 0x80 up stay. Atari BASIC
// and Turbo Basic print names as they stand.
#pragma once

#include <cstddef>

#include "dialect/dialect.h"

// Returns either `name` itself or `buffer` (of `size` bytes) holding the
// converted copy, cut to size - 1 characters.
const char* DisplayName(Dialect dialect, const char* name, char* buffer, size_t size);
