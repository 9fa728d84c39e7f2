// A program file to be written, as SAVE writes it: LOMEM 0, the name table
// at 0x0100 closed by one 0 byte, the value table, the program lines and
// the immediate-mode line, one after another, and nothing after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "program/layout.h"

struct SavedParts {
  std::vector<uint8_t> names;      // the name table, its closing byte included
  std::vector<uint8_t> values;     // kValueEntrySize bytes per variable
  std::vector<uint8_t> code;       // the program lines
  std::vector<uint8_t> immediate;  // the immediate-mode line
};

// The header words for tables of these lengths.
void SavedHeaderWords(size_t nameBytes, size_t valueBytes, size_t codeBytes, size_t immediateBytes,
                      uint16_t words[kHeaderWords]);

// The whole file; false, writing nothing, when the parts do not fit the
// memory image the pointers address (STARP' must stay below 0x10000).
bool SavedProgram(const SavedParts& parts, std::vector<uint8_t>* file);
