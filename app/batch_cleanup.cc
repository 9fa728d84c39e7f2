#include "app/batch_cleanup.h"

#include <cstdint>

CBatchCleanup::CBatchCleanup() { CatchBatchStops(*this); }

CBatchCleanup::~CBatchCleanup() { ReleaseBatchStops(); }

// Only the making of a file is held, so that a stop finds every file made:
// threads that walk to their folders, close and rename their files do not
// wait on each other. A file renamed before a stop removes it is simply not
// there to remove then, and one a stop removed first is not there to
// rename: the process ends either way.
CBatchCleanup::Share& CBatchCleanup::ShareOf(const CSafeFile& file) {
  // The threads' files lie at the same place in stacks that lie far apart:
  // their addresses, mixed, spread them over the shares.
  const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&file)) * 0x9E3779B97F4A7C15u;
  return shares[(mixed >> 32) % kShares];
}

bool CBatchCleanup::Create(CSafeFile& file, const std::string& folder, const std::string& name,
                           const char* suffix) {
  if (!file.Locate(folder, name)) return false;
  Share& share = ShareOf(file);
  CBatchHold hold(share.lock);
  if (!file.MakeTemporary(suffix)) return false;
  share.live.insert(&file);
  return true;
}

bool CBatchCleanup::Commit(CSafeFile& file) {
  const bool placed = file.Close() && file.Rename();
  Share& share = ShareOf(file);
  CBatchHold hold(share.lock);
  share.live.erase(&file);
  if (!placed) file.Discard();
  return placed;
}

void CBatchCleanup::Discard(CSafeFile& file) {
  Share& share = ShareOf(file);
  CBatchHold hold(share.lock);
  share.live.erase(&file);
  file.Discard();
}

void CBatchCleanup::RemoveAllAndHold() {
  for (Share& share : shares) {
    share.lock.Lock();
    for (const CSafeFile* file : share.live) file->RemoveTemporary();
  }
}
