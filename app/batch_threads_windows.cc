/*
 * Backs the batch's lock, condition and thread with the slim reader/writer locks, condition
 * variables and C runtime threads of Windows. Neither the lock nor the condition has a closing
 * call, so only the thread cleans up a handle.
 */
#include <process.h>
#include <windows.h>

#include "app/batch_threads.h"

struct CBatchLock::Parts {
  SRWLOCK lock = SRWLOCK_INIT;
};

CBatchLock::CBatchLock() : parts(new Parts) {}
CBatchLock::~CBatchLock() {}

void CBatchLock::Lock() { AcquireSRWLockExclusive(&parts->lock); }
void CBatchLock::Unlock() { ReleaseSRWLockExclusive(&parts->lock); }

struct CBatchCondition::Parts {
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
};

CBatchCondition::CBatchCondition() : parts(new Parts) {}
CBatchCondition::~CBatchCondition() {}

void CBatchCondition::Wait(CBatchLock& lock) {
  // The final 0 says that the lock is held exclusively, which is how Lock() takes it.
  SleepConditionVariableSRW(&parts->changed, &lock.parts->lock, INFINITE, 0);
}
void CBatchCondition::WakeOne() { WakeConditionVariable(&parts->changed); }
void CBatchCondition::WakeAll() { WakeAllConditionVariable(&parts->changed); }

struct CBatchThread::Parts {
  void (*work)(void*);
  void* argument;
  HANDLE thread = nullptr;

  static unsigned __stdcall Run(void* self) {
    Parts* parts = static_cast<Parts*>(self);
    parts->work(parts->argument);
    return 0;
  }
};

CBatchThread::CBatchThread(void (*work)(void*), void* argument) : parts(new Parts) {
  // Both are set before the thread starts, as Run may read them at once.
  parts->work = work;
  parts->argument = argument;
  // The C runtime's own start, so that its per-thread state is made.
  parts->thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Parts::Run, parts.get(), 0, nullptr));
}

CBatchThread::~CBatchThread() {
  // _beginthreadex gives 0 when no thread was started, so there is nothing to wait for or close.
  if (!parts->thread) return;
  // Run reads Parts from the new thread, so the wait must end before the unique_ptr frees it.
  WaitForSingleObject(parts->thread, INFINITE);
  CloseHandle(parts->thread);
}

bool CBatchThread::Started() const { return parts->thread != nullptr; }
