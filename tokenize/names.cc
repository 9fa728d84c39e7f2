#include "tokenize/names.h"

#include <cstring>

#include "program/name_table.h"
#include "program/value_table.h"

namespace {

// The value table's kind of each kind of name.
const ValueKind kKinds[] = {ValueKind::kNumber, ValueKind::kString, ValueKind::kArray, ValueKind::kLabel};

}  // namespace

NameTable::NameTable(int limit) : limit(limit) {
  for (int16_t& slot : slots) slot = -1;
  entries.reserve(static_cast<size_t>(limit));
  text.reserve(4096);
}

uint32_t NameTable::Hash(const uint8_t* name, size_t length, NameKind kind) {
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(kind);
  for (size_t i = 0; i < length; ++i) h = (h ^ name[i]) * 16777619u;
  return h;
}

void NameTable::Place(int number) {
  uint32_t at = entries[static_cast<size_t>(number)].hash % kSlots;
  while (slots[at] >= 0) at = (at + 1) % kSlots;
  slots[at] = static_cast<int16_t>(number);
}

int NameTable::Find(const uint8_t* name, size_t length, NameKind kind) const {
  uint32_t hash = Hash(name, length, kind);
  for (uint32_t at = hash % kSlots; slots[at] >= 0; at = (at + 1) % kSlots) {
    const Entry& e = entries[static_cast<size_t>(slots[at])];
    if (e.hash == hash && e.kind == kind && e.length == length &&
        memcmp(&text[e.offset], name, length) == 0) {
      return slots[at];
    }
  }
  return -1;
}

int NameTable::Lookup(const uint8_t* name, size_t length, NameKind kind) {
  int found = Find(name, length, kind);
  if (found >= 0) return found;
  uint32_t hash = Hash(name, length, kind);
  if (Count() >= limit || length > 0xFFFF) return -1;
  entries.push_back(Entry{static_cast<uint32_t>(text.size()), static_cast<uint16_t>(length), kind, hash});
  text.insert(text.end(), name, name + length);
  Place(Count() - 1);
  return Count() - 1;
}

void NameTable::Truncate(int count) {
  if (count >= Count()) return;
  text.resize(entries[static_cast<size_t>(count)].offset);
  entries.resize(static_cast<size_t>(count));
  for (int16_t& slot : slots) slot = -1;
  for (int number = 0; number < Count(); ++number) Place(number);
}

void NameTable::WriteTables(std::vector<uint8_t>* names, std::vector<uint8_t>* values) const {
  names->clear();
  values->clear();
  for (size_t number = 0; number < entries.size(); ++number) {
    const Entry& e = entries[number];
    const uint8_t type = UnrunType(kKinds[static_cast<size_t>(e.kind)]);
    AppendTableName(names, text.data() + e.offset, e.length, ValueTypeOf(type).nameEnd);
    AppendValueEntry(values, type, static_cast<uint8_t>(number));
  }
  CloseNameTable(names);
}
