// The sample programs of examples/, built from readable pieces, with the
// listing each must give, and a small program several tests cut.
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

// A MyDOS disk of the samples, saved as SAVE writes them (the name table
// at 0x0100): README.TXT (the text below, in Atari lines), TITLE.BAS, and
// in the folder DEMOS the lander (Atari BASIC) and the sieve (Turbo Basic,
// as PRIMES.TUR).
Bytes SampleDisk();
extern const char kSampleDiskReadme[];

// 47 bytes of Atari BASIC: one name ("A"), one scalar, the lines 10 PRINT
// A, 20 PRINT "HI" and 30 END, no immediate-mode line.
Program ThreeLinesProgram();

// The first SIZE bytes of a file.
Bytes Cut(Bytes bytes, size_t size);

}  // namespace fixture
