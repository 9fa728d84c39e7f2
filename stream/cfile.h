// CGenFile over an operating-system file handle, unbuffered: every transfer
// is one system call, and the position is the handle's own offset after it.
#pragma once

#include <cstdint>

#include "stream/genfile.h"

class CFile : public CGenFile {
 public:
  CFile() {}
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  int Read(void* buffer, int count, int* transferred) override;
  int Write(const void* buffer, int count, int* transferred) override;
  int Seek(int32_t offset, int origin) override;
  void Close() override;

  // Read-only. Fails on a missing file, on one that cannot be read and on
  // a directory, and when this object is already open.
  int Open(const char* path);
  // Read and write, created or truncated, owner read and write only.
  int Create(const char* path);

  int32_t GetLength() const { return length; }
  int IsLastWrite() const { return lastWasWrite; }
  int IsOpen() const { return isOpen; }
  int GetHandle() const { return handle; }

 private:
  int Attach(int newHandle);

  int isOpen = 0;
  int lastWasWrite = 0;
  int handle = 0;
  int32_t length = 0;
};
