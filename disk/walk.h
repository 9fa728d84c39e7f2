// What the readers of one image share while they follow chains: the work
// left, and the sectors the current chain has already met.
//
// Every sector step and directory entry costs one unit. A sound disk costs
// about one unit a sector; a hostile one can point every entry of many
// directories at one long chain, and the budget is what keeps that from
// taking minutes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class WalkState {
 public:
  // Limits of one listing, far above what any real disk holds. The budget
  // and the number of files stop it; a directory beyond the depth or the
  // number of directories is skipped, and the listing goes on.
  static const uint64_t kListingBudget = uint64_t{1} << 22;
  static const size_t kMaxFiles = 16384;
  static const size_t kMaxDirectories = 256;
  static const int kMaxDepth = 32;  // subdirectory levels below the main directory

  WalkState(uint32_t sectorCount, uint64_t budget)
      : marks(static_cast<size_t>(sectorCount) + 1, 0), left(budget) {}

  // Forgets the sectors met by the previous chain.
  void StartChain() { ++chain; }
  // Marks a sector (1 to the count given) and tells whether this chain had
  // met it before.
  bool Met(uint32_t sector) {
    if (marks[sector] == chain) return true;
    marks[sector] = chain;
    return false;
  }
  // Takes one unit; false once none is left.
  bool Spend() {
    if (left == 0) return false;
    --left;
    return true;
  }

 private:
  std::vector<uint32_t> marks;  // the chain that last met each sector
  uint32_t chain = 1;
  uint64_t left;
};
