/*
 * Cuts the trailing blanks from each field before it replaces awkward bytes, so padding vanishes
 * while a blank inside a name, as in "A B", becomes "A?B".
 */
#include "disk/entry_name.h"

namespace {

std::string Trimmed(const uint8_t* bytes, int size) {
  while (size > 0 && bytes[size - 1] == ' ') --size;
  std::string text;
  for (int i = 0; i < size; ++i) {
    uint8_t c = bytes[i];
    text += (c <= 0x20 || c >= 0x7E || c == '/' || c == '>') ? '?' : static_cast<char>(c);
  }
  return text;
}

}  // namespace

std::string EntryName(const uint8_t* name, const uint8_t* extension) {
  std::string text = Trimmed(name, 8);
  std::string ext = Trimmed(extension, 3);
  if (!ext.empty()) text += "." + ext;
  return text;
}
