#include "stream/memfile.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "stream/host_file.h"

CMemFile::~CMemFile() { Close(); }

void CMemFile::TakeBack() {
  if (!next) return;
  offset = next - bytes.get();
  next = end = nullptr;
}

void CMemFile::Lend() {
  if (isOpen && !lastWasWrite && offset < size && position == offset) {
    next = bytes.get() + offset;
    end = bytes.get() + size;
  }
}

int CMemFile::Read(void* buffer, int count, int* transferred) {
  if (!isOpen) return 0;
  TakeBack();
  lastWasWrite = 0;
  int64_t left = size - offset;
  int got = count <= 0 || left <= 0 ? 0 : count < left ? count : static_cast<int>(left);
  if (got > 0) {
    // The system refuses to copy into no buffer at all.
    if (!buffer) {
      if (transferred) *transferred = -1;
      Lend();
      return 0;
    }
    if (got == 1) {
      *static_cast<unsigned char*>(buffer) = bytes[static_cast<size_t>(offset)];
    } else {
      memcpy(buffer, bytes.get() + offset, static_cast<size_t>(got));
    }
    offset += got;
  }
  if (transferred) *transferred = got;
  position = static_cast<int32_t>(offset);
  Lend();
  return 1;
}

int CMemFile::Write(const void* /*buffer*/, int count, int* transferred) {
  if (!isOpen) return 0;
  TakeBack();
  // An empty write succeeds even on a read-only handle; any other fails
  // and changes nothing.
  if (count > 0) {
    if (transferred) *transferred = -1;
    Lend();
    return 0;
  }
  if (transferred) *transferred = 0;
  position = static_cast<int32_t>(offset);
  lastWasWrite = 1;
  return 1;
}

int CMemFile::Seek(int32_t distance, int origin) {
  if (!isOpen) {
    position = -1;
    return 1;
  }
  TakeBack();
  int64_t base = origin == 1 ? offset : origin == 2 ? size : 0;
  // A result below 0, or one beyond the widest offset, fails and leaves
  // the offset where it was.
  if (distance > 0 && base > INT64_MAX - distance) {
    position = -1;
    return 1;
  }
  int64_t target = base + distance;
  if (target < 0 ||
      (target > size && handle >= 0 && ::lseek(handle, static_cast<off_t>(target), SEEK_SET) < 0)) {
    position = -1;
    return 1;
  }
  offset = target;
  position = static_cast<int32_t>(offset);
  Lend();
  return 1;
}

void CMemFile::Close() {
  next = end = nullptr;
  if (isOpen && handle >= 0) ::close(handle);
  bytes.reset();
  size = 0;
  offset = 0;
  lastWasWrite = 0;
  handle = 0;
  isOpen = 0;
}

int CMemFile::Load(int newHandle) {
  HostFileInfo info;
  if (!HostHandleInfoOf(newHandle, &info) || info.kind != HostFileKind::kRegular || info.size > kMaxBytes)
    return 0;
  // The length the handle stream would take; a file whose end the system
  // cannot seek to, or puts elsewhere than its size, is not held here.
  off_t end = ::lseek(newHandle, 0, SEEK_END);
  if (end != info.size || ::lseek(newHandle, 0, SEEK_SET) != 0) return 0;
  size_t want = static_cast<size_t>(end);
  // One byte more than the size, so that a file that holds more than its
  // size says shows.
  std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[want + 1]);
  if (!data) return 0;
  size_t got = 0;
  for (;;) {
    ssize_t part = ::read(newHandle, data.get() + got, want + 1 - got);
    if (part < 0) return 0;
    if (part == 0) break;
    got += static_cast<size_t>(part);
    if (got > want) return 0;
  }
  if (got != want) return 0;

  bytes = std::move(data);
  size = static_cast<int64_t>(want);
  offset = 0;
  length = static_cast<int32_t>(want);
  handle = newHandle;
  isOpen = 1;
  Lend();
  return 1;
}

int CMemFile::Open(const char* path) {
  if (isOpen) return 0;
  // Looked at before opening: opening a FIFO waits for a writer.
  HostFileInfo info;
  if (!HostFileInfoOf(path, &info) || info.kind != HostFileKind::kRegular) return 0;
  int newHandle = HostOpenForReading(path);
  if (newHandle < 0) return 0;
  if (!Load(newHandle)) {
    ::close(newHandle);
    return 0;
  }
  return 1;
}

int CMemFile::OpenBytes(const void* data, size_t count) {
  if (isOpen || count > static_cast<size_t>(kMaxBytes)) return 0;
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[count + 1]);
  if (!copy) return 0;
  if (count > 0) memcpy(copy.get(), data, count);
  bytes = std::move(copy);
  size = static_cast<int64_t>(count);
  offset = 0;
  length = static_cast<int32_t>(count);
  handle = -1;
  isOpen = 1;
  Lend();
  return 1;
}
