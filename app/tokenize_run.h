// The command line of -tokenize:
//   listomat -tokenize [-tbs|-bxl|-bxe|-auto] [-atari|-utf8|-ansi] [-list] textfile programfile
// Options are matched as the lister matches them; -short, which the
// listings read back were made with, changes nothing.
#pragma once

// Whether the command line asks for -tokenize.
bool AsksToTokenize(int argc, char** argv);

// The whole run; its exit status.
int RunTokenize(int argc, char** argv);
