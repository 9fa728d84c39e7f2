// The file SAVE writes: the header and tables of program/saved.h, the
// lines, and the immediate-mode line SAVE "D:NAME.EXT" that would have
// written it, its name made from the program file's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tokenize/line_store.h"
#include "tokenize/names.h"

// "D:" and the file's name as a DOS would hold it: the last part of the
// path, letters and digits only, in capitals, at most eight before the
// period and three after it ("PROGRAM" when nothing is left).
std::string SaveName(const char* path);

// The whole file; false when it does not fit the memory the header's
// pointers address.
bool ProgramFile(const NameTable& names, const LineStore& lines, const std::string& saveName,
                 std::vector<uint8_t>* file);

// Writes the file through a temporary one beside it, renamed into place,
// so that a file already there is never left half written, and keeps that
// file's permissions. False, with *error set to the reason, when that
// fails.
bool WriteProgramFile(const char* path, const std::vector<uint8_t>& file, std::string* error);
