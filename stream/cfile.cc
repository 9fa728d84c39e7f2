#include "stream/cfile.h"

#include <unistd.h>

#include "stream/host_file.h"

CFile::~CFile() { Close(); }

int CFile::Read(void* buffer, int count, int* transferred) {
  if (!isOpen) return 0;
  lastWasWrite = 0;
  ssize_t got = count > 0 ? ::read(handle, buffer, static_cast<size_t>(count)) : 0;
  if (transferred) *transferred = static_cast<int>(got);
  if (got < 0) return 0;
  // At the end of the file this succeeds with nothing read; the offset, and
  // so the position, stays where it was.
  position = static_cast<int32_t>(::lseek(handle, 0, SEEK_CUR));
  return 1;
}

int CFile::Write(const void* buffer, int count, int* transferred) {
  if (!isOpen) return 0;
  ssize_t put = count > 0 ? ::write(handle, buffer, static_cast<size_t>(count)) : 0;
  if (transferred) *transferred = static_cast<int>(put);
  if (put < 0) return 0;
  position = static_cast<int32_t>(::lseek(handle, 0, SEEK_CUR));
  lastWasWrite = 1;
  return 1;
}

int CFile::Seek(int32_t offset, int origin) {
  if (!isOpen) {
    position = -1;
    return 1;
  }
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  off_t result = ::lseek(handle, offset, whence);
  position = result < 0 ? -1 : static_cast<int32_t>(result);
  return 1;
}

void CFile::Close() {
  if (isOpen) ::close(handle);
  lastWasWrite = 0;
  handle = 0;
  isOpen = 0;
}

int CFile::Attach(int newHandle) {
  if (newHandle < 0) {
    handle = 0;
    return 0;
  }
  // A directory opens on POSIX systems but holds no bytes to read.
  HostFileInfo info;
  if (!HostHandleInfoOf(newHandle, &info) || info.kind == HostFileKind::kDirectory) {
    ::close(newHandle);
    handle = 0;
    return 0;
  }
  handle = newHandle;
  isOpen = 1;
  length = static_cast<int32_t>(::lseek(handle, 0, SEEK_END));
  ::lseek(handle, 0, SEEK_SET);
  return 1;
}

int CFile::Open(const char* path) {
  if (isOpen) return 0;
  return Attach(HostOpenForReading(path));
}

int CFile::Create(const char* path) {
  if (isOpen) return 0;
  lastWasWrite = 0;
  return Attach(HostCreateForWriting(path));
}
