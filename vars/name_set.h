// The names stored so far, for the repeat check of the name table: a
// damaged table can hold tens of thousands of one-letter names, too many to
// compare pairwise. Open addressing over the names' own texts, which must
// outlive the set; one allocation whenever the table doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CNameSet {
 public:
  bool Contains(const char* name, size_t length) const;
  // Adds a name not yet in the set; false when the memory for it cannot be
  // had (the set is then as it was).
  bool Add(const char* name, size_t length);

 private:
  struct Slot {
    const char* text;  // null: free
    uint32_t length;
    uint32_t hash;
  };

  static uint32_t Hash(const char* name, size_t length);
  const Slot* Find(const char* name, size_t length, uint32_t hash) const;
  bool Grow();

  std::unique_ptr<Slot[]> slots;
  size_t capacity = 0;  // a power of two, or 0
  size_t used = 0;
};
