// The commands on disk images:
//
//   listomat -put IMAGE[:FOLDER] file...   host files copied in, any bytes,
//                                          by DOS's name rules, over files
//                                          of their names unless locked
//   listomat -get IMAGE:PATH [file]        a file copied out byte for byte,
//                                          to standard output without file
//   listomat -get IMAGE outdir             every file copied out into a
//                                          folder, its folders as folders
//   listomat -delete IMAGE:PATH            a file deleted
//   listomat -new KIND IMAGE               a new, empty, formatted image
//   listomat -tokenize [options] textfile IMAGE:PATH
//                                          a program written into an image
//
// Every change is whole or nothing (app/image_file.h): a full disk, a full
// directory, a locked file, a name that does not fit, an image that may
// not be written or does not read whole is refused with the reason and
// exit status 1, and the image stays byte for byte as it was. An image
// keeps its form, ATR or XFD; -new makes an ATR image, or an XFD image
// where the name ends in ".xfd". A file copied out is never put over a
// file that is there, but in -get's folder, where what stands is replaced
// as a batch replaces its listings; its names are spelled as a batch
// spells them (app/batch_names.h).
#pragma once

#include <string>
#include <vector>

#include "context/messages.h"
#include "context/settings.h"
#include "tokenize/tokenize.h"

// Whether the settings ask for -put, -get, -delete or -new.
bool AsksForImageCommand(const RunSettings& settings);
// How many arguments besides the options the command takes: false for a
// count it does not.
bool TakesArguments(const RunSettings& settings, int count);

// The command, its banner shown, with the arguments that are not options;
// its exit status.
int RunImageCommand(const RunSettings& settings, const std::vector<std::string>& arguments,
                    CMessages& messages);

// -tokenize's program written into `inner` of the image, an entry of that
// name replaced; not written when any line was reported. The exit status,
// and what was made in `made`.
int TokenizeIntoImage(const TokenizeOptions& options, const char* textPath, const std::string& image,
                      const std::string& inner, CMessages& messages, TokenizedProgram* made);
