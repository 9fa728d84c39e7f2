// Replays random operation sequences on CFile and on CMemFile over the same
// file and stops at the first step where the two differ: a result, a count
// stored through `transferred`, a byte, a position or the last-write flag.
//
// Input layout:
//   byte 0     bit 0: the file lies in the disk folder (else in the
//              memory-backed one, where there is one): their file systems
//              allow different largest offsets
//   bytes 1-2  file length, little-endian, modulo the bytes that follow + 1
//   ...        the file's bytes, then the operations (support/stream_ops.h)
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stream/cfile.h"
#include "stream/memfile.h"
#include "support/stream_ops.h"

using namespace fixture;

namespace {

std::string gPaths[2];  // memory-backed, disk

void RemoveFiles() {
  for (const std::string& path : gPaths) unlink(path.c_str());
}

// Made on the first input, not at start-up, like the whole-run target.
void MakePaths() {
  if (!gPaths[0].empty()) return;
  const char* folders[2] = {access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp", "/tmp"};
  for (int i = 0; i < 2; ++i) {
    gPaths[i] = std::string(folders[i]) + "/listomat-stream-fuzz-" + std::to_string(getpid()) + "-" +
                std::to_string(i) + ".bin";
  }
  atexit(RemoveFiles);
}

void WriteAll(const std::string& path, const uint8_t* data, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    perror(path.c_str());
    abort();
  }
  while (size > 0) {
    ssize_t done = write(fd, data, size);
    if (done <= 0) {
      perror(path.c_str());
      abort();
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  close(fd);
}

[[noreturn]] void Differ(const std::string& what, const std::string& handle, const std::string& memory) {
  fprintf(stderr, "streams differ at %s\n  handle: %s\n  memory: %s\n", what.c_str(), handle.c_str(),
          memory.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  MakePaths();
  const std::string& path = gPaths[data[0] & 1];
  size_t rest = size - 3;
  size_t length = (data[1] | static_cast<size_t>(data[2]) << 8) % (rest + 1);
  const uint8_t* file = data + 3;
  WriteAll(path, file, length);

  CFile disk;
  CMemFile memory;
  if (disk.Open(path.c_str()) != 1) Differ("open", "refused", "-");
  if (memory.Open(path.c_str()) != 1) Differ("open", "opened", "refused");
  if (disk.GetLength() != memory.GetLength())
    Differ("the length", std::to_string(disk.GetLength()), std::to_string(memory.GetLength()));

  std::vector<StreamOp> ops = DecodeStreamOps(file + length, rest - length, static_cast<int32_t>(length));
  for (size_t i = 0; i < ops.size(); ++i) {
    StreamStep expected = Apply(disk, ops[i]);
    StreamStep got = Apply(memory, ops[i]);
    if (got != expected)
      Differ("step " + std::to_string(i) + ", " + Describe(ops[i]), Describe(expected), Describe(got));
  }
  return 0;
}
