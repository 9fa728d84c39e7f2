// Runs commands the way the benchmark times them: one process each, one
// after another, standard output and standard error on /dev/null. Prints
// the total wall time in nanoseconds, the largest peak resident memory of
// the commands in KiB and how many did not exit with 0; with -each, these
// three for every command, one line each, instead.
//
//   bench_spawn [-each] JOBFILE     one command a line, its arguments split by tabs
//
// The commands are started from this small process rather than from the
// driver: a child's peak resident memory starts from what its parent had
// mapped, and this process maps little.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const size_t kMaxJobBytes = 1 << 20;
const int kMaxArgs = 64;

char jobText[kMaxJobBytes + 1];

long long Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  bool each = argc == 3 && strcmp(argv[1], "-each") == 0;
  if (argc != 2 && !each) {
    fprintf(stderr, "usage: bench_spawn [-each] JOBFILE\n");
    return 2;
  }
  const char* jobPath = argv[argc - 1];
  int jobs = open(jobPath, O_RDONLY);
  if (jobs < 0) {
    perror(jobPath);
    return 2;
  }
  size_t used = 0;
  ssize_t got;
  while (used < kMaxJobBytes && (got = read(jobs, jobText + used, kMaxJobBytes - used)) > 0) {
    used += static_cast<size_t>(got);
  }
  close(jobs);
  jobText[used] = '\0';

  long long total = 0;
  long peak = 0;
  int failed = 0;
  for (char* line = jobText; *line;) {
    char* end = strchr(line, '\n');
    if (end) *end = '\0';
    char* args[kMaxArgs + 1];
    int count = 0;
    for (char* arg = line; arg && count < kMaxArgs;) {
      char* tab = strchr(arg, '\t');
      if (tab) *tab = '\0';
      args[count++] = arg;
      arg = tab ? tab + 1 : nullptr;
    }
    args[count] = nullptr;
    line = end ? end + 1 : line + strlen(line);
    if (count == 0 || args[0][0] == '\0') continue;

    long long start = Now();
    pid_t child = fork();
    if (child < 0) {
      perror("fork");
      return 2;
    }
    if (child == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      close(null);
      execv(args[0], args);
      _exit(127);
    }
    int status = 0;
    rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) {
      perror("wait4");
      return 2;
    }
    long long took = Now() - start;
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (each) printf("%lld %ld %d\n", took, usage.ru_maxrss, ok ? 0 : 1);
    total += took;
    if (usage.ru_maxrss > peak) peak = usage.ru_maxrss;
    if (!ok) ++failed;
  }
  if (!each) printf("%lld %ld %d\n", total, peak, failed);
  return 0;
}
