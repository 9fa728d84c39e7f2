#include "app/batch_cleanup.h"

CBatchCleanup::CBatchCleanup() { CatchBatchStops(*this); }

CBatchCleanup::~CBatchCleanup() { ReleaseBatchStops(); }

bool CBatchCleanup::Create(CSafeFile& file, const std::string& folder, const std::string& name,
                           const char* suffix) {
  CBatchHold hold(lock);
  if (!file.Create(folder, name, suffix)) return false;
  live.insert(&file);
  return true;
}

bool CBatchCleanup::Commit(CSafeFile& file) {
  CBatchHold hold(lock);
  live.erase(&file);
  return file.Commit();
}

void CBatchCleanup::Discard(CSafeFile& file) {
  CBatchHold hold(lock);
  live.erase(&file);
  file.Discard();
}

void CBatchCleanup::RemoveAllAndHold() {
  lock.Lock();
  for (const CSafeFile* file : live) file->RemoveTemporary();
}
