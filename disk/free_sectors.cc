#include "disk/free_sectors.h"

void FreeSectors::Set(uint32_t sector, bool isFree) {
  if (sector >= free.size() || free[sector] == isFree) return;
  free[sector] = isFree;
  if (isFree) {
    ++count;
  } else {
    --count;
  }
}

uint32_t FreeSectors::CountBetween(uint32_t from, uint32_t to) const {
  uint32_t found = 0;
  for (uint32_t n = from; n <= to && n < free.size(); ++n) found += free[n];
  return found;
}

uint32_t FreeSectors::NextFree(uint32_t from) const {
  for (size_t n = from; n < free.size(); ++n)
    if (free[n]) return static_cast<uint32_t>(n);
  return 0;
}
