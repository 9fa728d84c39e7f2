// The sample programs of examples/, built from readable pieces, with the
// listing each must give.
#pragma once

#include <string>

#include "support/program_builder.h"

namespace fixture {

// An Atari BASIC moon landing game.
Bytes LanderProgram();
// Its program lines as the tool lists them in "-short" output.
extern const char kLanderListing[];

// A Turbo Basic prime sieve with procedures and hexadecimal constants.
Bytes PrimesProgram();
extern const char kPrimesListing[];
// The same lines as Turbo Basic's own LIST shows them ("-tbs -list").
extern const char kPrimesListForm[];

// An Atari BASIC title screen drawn with ATASCII graphics and inverse video.
Bytes TitleProgram();
extern const char kTitleListing[];

}  // namespace fixture
