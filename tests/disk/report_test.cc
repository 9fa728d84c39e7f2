#include "disk/report.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DescribeChainDamage, NamesTheSectorAndTheReason) {
  struct Case {
    ChainDamage damage;
    uint32_t size;
    bool neverClosed;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{ChainFault::kNone, 0, 0, 0}, 300, false, ""},
      {{ChainFault::kWrongFileNumber, 87, 3, 2},
       250,
       false,
       "chain breaks at sector 87: file number 3, expected 2; 250 bytes read"},
      {{ChainFault::kLinkOutside, 25, 1049, 720},
       253,
       false,
       "chain breaks at sector 25: link to sector 1049, outside the disk's 720 sectors; 253 bytes read"},
      {{ChainFault::kLoop, 40, 33, 0},
       1000,
       false,
       "chain breaks at sector 40: link back to sector 33, read before; 1000 bytes read"},
      {{ChainFault::kStartOutside, 2000, 0, 1040},
       0,
       false,
       "chain breaks at sector 2000: the first sector, outside the disk's 1040 sectors; 0 bytes read"},
      {{ChainFault::kMapsEndEarly, 6, 7936, 8932},
       7936,
       false,
       "chain breaks at sector 6: the sector maps end before the entry's 8932 bytes; 7936 bytes read"},
      {{ChainFault::kByteCount, 12, 200, 125},
       450,
       false,
       "chain damaged at sector 12: byte count 200, more than the 125 it holds"},
      {{ChainFault::kLongerThanEntry, 41, 80, 0},
       9999,
       true,
       "chain damaged at sector 41: it runs past the entry's 0 sectors, to 80; "
       "the file was opened for output and never closed"},
      {{ChainFault::kShorterThanEntry, 7, 4, 6},
       450,
       false,
       "chain damaged at sector 7: it ends after 4 sectors, the entry says 6"},
  };
  for (const Case& c : cases) {
    DiskFile file;
    file.damage = c.damage;
    file.size = c.size;
    file.neverClosed = c.neverClosed;
    EXPECT_EQ(DescribeChainDamage(file), c.text);
  }
}

}  // namespace
