// The command line of -tokenize:
//   listomat -tokenize [-tbs|-bxl|-bxe|-auto] [-atari|-utf8|-ansi] [-list] textfile programfile
// Its options are those of the run's one table (app/options.cc) that go
// with -tokenize; -short and -list, which the listings read back were made
// with, change nothing.
#pragma once

#include "context/messages.h"
#include "context/settings.h"
#include "tokenize/tokenize.h"

// The tokenizer's options from the run's.
TokenizeOptions TokenizeOptionsOf(const RunSettings& settings);

// The whole run once the command line is parsed and the banner shown, with
// its two names; its exit status. `made`, when given, gets what was made.
int RunTokenize(const RunSettings& settings, const char* textPath, const char* programPath,
                CMessages& messages, TokenizedProgram* made = nullptr);
