// SHA-256 of a byte string, as 64 lower-case hex digits, to check bytes
// read from real images against their manifest.
#pragma once

#include <string>

#include "support/program_builder.h"

namespace fixture {

std::string Sha256Hex(const Bytes& bytes);

}  // namespace fixture
