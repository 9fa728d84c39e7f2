// -auto: the dialect found from the program itself, before the header step.
#pragma once

#include <cstdint>

#include "stream/genfile.h"

// Reads the header from the start of `input` and decodes the program's
// lines and its immediate-mode line in each dialect, writing nothing; sets
// the run's dialect to the one chosen (detect/detect.h), reports it on
// standard error and leaves `input` at its start again. A program saved
// with extended-memory banks (LOMEM 0x00DD) is BASIC XE without decoding.
//
// Nothing is detected, and the run stays with Atari BASIC as without a
// dialect option, when the header step would refuse the file (unless the
// run salvages it) or when the input cannot be read a second time.
void DetectRunDialect(CGenFile& input, int32_t fileLength);
