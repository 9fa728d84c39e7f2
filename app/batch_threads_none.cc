// A build without threads (the WebAssembly core of the web page): no
// thread starts, so a batch lists every program on the thread it has, and
// a lock has nothing to keep apart.
#include "app/batch_threads.h"

struct CBatchLock::Parts {};

CBatchLock::CBatchLock() {}
CBatchLock::~CBatchLock() {}

void CBatchLock::Lock() {}
void CBatchLock::Unlock() {}

struct CBatchCondition::Parts {};

CBatchCondition::CBatchCondition() {}
CBatchCondition::~CBatchCondition() {}

void CBatchCondition::Wait(CBatchLock&) {}
void CBatchCondition::WakeOne() {}
void CBatchCondition::WakeAll() {}

struct CBatchThread::Parts {};

CBatchThread::CBatchThread(void (*)(void*), void*) {}
CBatchThread::~CBatchThread() {}

bool CBatchThread::Started() const { return false; }
