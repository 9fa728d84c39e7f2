#include "program/saved.h"

void SavedHeaderWords(size_t nameBytes, size_t valueBytes, size_t codeBytes, size_t immediateBytes,
                      uint16_t words[kHeaderWords]) {
  auto u16 = [](size_t value) { return static_cast<uint16_t>(value); };
  words[0] = 0;
  words[1] = kSavedNameTable;
  words[2] = u16(kSavedNameTable + nameBytes - 1);
  words[3] = u16(kSavedNameTable + nameBytes);
  words[4] = u16(words[3] + valueBytes);
  words[5] = u16(words[4] + codeBytes);
  words[6] = u16(words[5] + immediateBytes);
}

bool SavedProgram(const SavedParts& parts, std::vector<uint8_t>* file) {
  const size_t body = parts.names.size() + parts.values.size() + parts.code.size() + parts.immediate.size();
  // STARP is the memory address after the program: 0x0100 + the body.
  if (parts.names.empty() || kSavedNameTable + body > 0xFFFF) return false;
  uint16_t words[kHeaderWords];
  SavedHeaderWords(parts.names.size(), parts.values.size(), parts.code.size(), parts.immediate.size(), words);
  file->clear();
  file->reserve(kHeaderSize + body);
  for (uint16_t word : words) {
    file->push_back(static_cast<uint8_t>(word & 0xFF));
    file->push_back(static_cast<uint8_t>(word >> 8));
  }
  for (const std::vector<uint8_t>* part : {&parts.names, &parts.values, &parts.code, &parts.immediate}) {
    file->insert(file->end(), part->begin(), part->end());
  }
  return true;
}
