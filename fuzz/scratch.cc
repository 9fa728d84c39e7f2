#include "scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// What the exit handler removes: a fuzz process enters one folder.
char gFolder[96];
const char* const* gRemove = nullptr;

void RemoveFolder() {
  for (const char* const* file = gRemove; *file; ++file) unlink(*file);
  rmdir(gFolder);
}

}  // namespace

bool EnterScratchFolder(const char* name, const char* const* remove) {
  if (gRemove) return false;
  gRemove = remove;
  // Memory-backed where there is such a folder: each input is written to a
  // file and listed into one, and a disk makes that the slowest part.
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  snprintf(gFolder, sizeof gFolder, "%s/%s-XXXXXX", base, name);
  if (!mkdtemp(gFolder) || chdir(gFolder) != 0) {
    perror("scratch folder");
    abort();
  }
  atexit(RemoveFolder);
  return true;
}

void WriteFile(const char* path, const uint8_t* data, size_t size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    perror(path);
    abort();
  }
  while (size > 0) {
    ssize_t done = write(fd, data, size);
    if (done <= 0) {
      perror(path);
      abort();
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  close(fd);
}

std::string Slurp(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
