#include "program/name_table.h"

#include <new>

const uint8_t* NameTableBytes(CGenFile& stream, uint16_t start, uint16_t length,
                              std::unique_ptr<uint8_t[]>& copy) {
  stream.Seek(start, 0);
  int32_t held = 0;
  const uint8_t* bytes = stream.HeldBytes(held);
  if (bytes && start + length <= held) {
    // Where the byte reads would have left it.
    stream.Seek(start + length, 0);
    return bytes + start;
  }
  copy.reset(new (std::nothrow) uint8_t[length + 1]);
  if (!copy) return nullptr;
  for (unsigned i = 0; i < length; ++i) copy[i] = static_cast<uint8_t>(stream.ReadByte());
  return copy.get();
}

void AppendTableName(std::vector<uint8_t>* table, const uint8_t* text, size_t length, char suffix) {
  table->insert(table->end(), text, text + length);
  if (suffix) table->push_back(static_cast<uint8_t>(suffix));
  table->back() |= kNameEndMark;
}

void CloseNameTable(std::vector<uint8_t>* table) { table->push_back(0x00); }
