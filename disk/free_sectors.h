// Which sectors of a disk its DOS may give to a file, and which of those
// are free: the model that a DOS's own map (a VTOC, a bitmap) is read into
// and written back from. It covers the sectors from 0 to its last; a
// sector beyond that is never free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FreeSectors {
 public:
  FreeSectors() {}
  // Sectors 0 to `last`, none of them free.
  explicit FreeSectors(uint32_t last) : free(static_cast<size_t>(last) + 1, false) {}

  uint32_t Last() const { return free.empty() ? 0 : static_cast<uint32_t>(free.size() - 1); }
  bool Covers(uint32_t sector) const { return sector < free.size(); }
  bool IsFree(uint32_t sector) const { return sector < free.size() && free[sector]; }
  // A sector the map covers.
  void Set(uint32_t sector, bool isFree);
  uint32_t Count() const { return count; }
  // The free ones from `from` to `to`, both counted.
  uint32_t CountBetween(uint32_t from, uint32_t to) const;
  // The lowest free sector from `from` on; 0 when there is none.
  uint32_t NextFree(uint32_t from) const;

  bool operator==(const FreeSectors& other) const { return free == other.free; }

 private:
  std::vector<bool> free;
  uint32_t count = 0;
};
