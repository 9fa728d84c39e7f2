// Random programs built from token streams, as an interpreter stores
// typed lines: every statement and operand token of the dialect in random
// expressions, numbers of any size, strings and REM text with every byte
// but the line end, names in the order first used, values of a program
// never run, and SAVE "D:PROG.BAS" as the immediate-mode line.
#pragma once

#include <cstdint>

#include "dialect/dialect.h"
#include "support/program_builder.h"

namespace fixture {

Program RandomProgram(Dialect dialect, uint32_t seed, int lineCount = 40);

}  // namespace fixture
