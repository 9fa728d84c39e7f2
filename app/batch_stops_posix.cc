// SIGINT and SIGTERM: the handler only writes the signal's number into a
// pipe, the one thing it may do safely; a thread reads it, removes the
// temporary files and ends the process by the same signal, as it would
// have ended without the batch catching it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include "app/batch_cleanup.h"

namespace {

const int kStops[] = {SIGINT, SIGTERM, SIGHUP};

int gPipe[2] = {-1, -1};
struct sigaction gBefore[sizeof kStops / sizeof kStops[0]];
std::unique_ptr<CBatchThread> gWatch;

void OnStop(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  const ssize_t written = ::write(gPipe[1], &number, 1);
  (void)written;
  errno = saved;
}

void Watch(void* cleanup) {
  unsigned char number = 0;
  for (;;) {
    const ssize_t got = ::read(gPipe[0], &number, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || number == 0) return;
    break;
  }
  static_cast<CBatchCleanup*>(cleanup)->RemoveAllAndHold();
  ::signal(number, SIG_DFL);
  ::raise(number);
  ::_exit(128 + number);
}

}  // namespace

void CatchBatchStops(CBatchCleanup& cleanup) {
  if (gWatch || ::pipe(gPipe) != 0) return;
  for (int end : gPipe) ::fcntl(end, F_SETFD, FD_CLOEXEC);
  gWatch.reset(new CBatchThread(Watch, &cleanup));
  if (!gWatch->Started()) {
    gWatch.reset();
    for (int& end : gPipe) {
      ::close(end);
      end = -1;
    }
    return;
  }
  struct sigaction action = {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < sizeof kStops / sizeof kStops[0]; ++i) {
    ::sigaction(kStops[i], nullptr, &gBefore[i]);
    // A stop the batch was started to ignore (nohup, a job in the
    // background) stays ignored.
    if (gBefore[i].sa_handler != SIG_IGN) ::sigaction(kStops[i], &action, nullptr);
  }
}

void ReleaseBatchStops() {
  if (!gWatch) return;
  for (size_t i = 0; i < sizeof kStops / sizeof kStops[0]; ++i) ::sigaction(kStops[i], &gBefore[i], nullptr);
  // A stop that came meanwhile is already in the pipe, before this.
  const unsigned char end = 0;
  const ssize_t written = ::write(gPipe[1], &end, 1);
  (void)written;
  gWatch.reset();  // joined
  for (int& pipeEnd : gPipe) {
    ::close(pipeEnd);
    pipeEnd = -1;
  }
}
