#include "vars/name_set.h"

#include <cstring>
#include <new>

uint32_t CNameSet::Hash(const char* name, size_t length) {
  // Eight bytes at a time: names run to 254 characters.
  uint64_t h = 0x9E3779B97F4A7C15 ^ length;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    memcpy(&word, name + i, sizeof word);
    h = (h ^ word) * 0xFF51AFD7ED558CCD;
    h ^= h >> 29;
  }
  uint64_t rest = 0;
  memcpy(&rest, name + i, length - i);
  h = (h ^ rest) * 0xC4CEB9FE1A85EC53;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

const CNameSet::Slot* CNameSet::Find(const char* name, size_t length, uint32_t hash) const {
  if (capacity == 0) return nullptr;
  for (size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
    const Slot& slot = slots[at];
    if (!slot.text) return &slot;
    if (slot.hash == hash && slot.length == length && memcmp(slot.text, name, length) == 0) return &slot;
  }
}

bool CNameSet::Contains(const char* name, size_t length) const {
  const Slot* slot = Find(name, length, Hash(name, length));
  return slot && slot->text;
}

bool CNameSet::Grow() {
  size_t bigger = capacity ? 2 * capacity : 256;
  std::unique_ptr<Slot[]> moved(new (std::nothrow) Slot[bigger]());
  if (!moved) return false;
  for (size_t i = 0; i < capacity; ++i) {
    const Slot& slot = slots[i];
    if (!slot.text) continue;
    size_t at = slot.hash & (bigger - 1);
    while (moved[at].text) at = (at + 1) & (bigger - 1);
    moved[at] = slot;
  }
  slots = std::move(moved);
  capacity = bigger;
  return true;
}

bool CNameSet::Add(const char* name, size_t length) {
  // At most half full, so that a search soon meets a free slot.
  if (2 * (used + 1) > capacity && !Grow()) return false;
  uint32_t hash = Hash(name, length);
  Slot* slot = const_cast<Slot*>(Find(name, length, hash));
  if (slot->text) return true;
  *slot = Slot{name, static_cast<uint32_t>(length), hash};
  ++used;
  return true;
}
