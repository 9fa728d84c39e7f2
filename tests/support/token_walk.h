// The program lines of a file as token streams, for comparing two files
// token for token: each line's bytes with its variable tokens numbered
// anew in the order the lines first use them, so that two files whose
// name tables differ only in order and unused names compare equal.
#pragma once

#include <string>
#include <vector>

#include "dialect/dialect.h"
#include "support/program_builder.h"

namespace fixture {

// One entry per main-code line; empty when a line does not walk (its
// lengths do not add up).
std::vector<Bytes> RenumberedLines(const Bytes& file, Dialect dialect);

}  // namespace fixture
