// CGenFile over a regular file read whole into memory when it is opened.
//
// Every result, count, byte and position is the one CFile gives over the
// same file while the file does not change, without a system call per
// transfer: reads and seeks work on an offset of the handle's width, and
// the position is that offset cut to 32 bits, as the handle reports it.
// Only a seek past the end asks the system, through the handle that stays
// open, since how far a file may be sought depends on its file system.
// The handle is read-only, so every write of one byte or more fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "stream/genfile.h"

class CMemFile : public CGenFile {
 public:
  CMemFile() {}
  ~CMemFile() override;
  CMemFile(const CMemFile&) = delete;
  CMemFile& operator=(const CMemFile&) = delete;

  int Read(void* buffer, int count, int* transferred) override;
  int Write(const void* buffer, int count, int* transferred) override;
  int Seek(int32_t offset, int origin) override;
  void Close() override;

  // Read-only. Fails, opening nothing or closing what it opened, on
  // anything but a regular file (a FIFO or a device would lose what was
  // read here), on a file that does not read whole to the size the system
  // gives for it or that is larger than kMaxBytes, when the memory cannot
  // be had, and when this object is already open.
  int Open(const char* path);
  // Over a copy of bytes already in memory (a file read out of a disk
  // image), showing what a regular file of those bytes shows on a file
  // system without a size limit: a seek past the end always succeeds, as
  // there is no handle to ask (GetHandle gives -1). Fails when this object
  // is already open, on more than kMaxBytes and when the memory cannot be
  // had.
  int OpenBytes(const void* data, size_t count);
  // The bytes held, GetLength() of them; null when closed.
  const unsigned char* Data() const { return bytes.get(); }
  const unsigned char* HeldBytes(int32_t& count) const override {
    count = bytes ? length : 0;
    return bytes.get();
  }

  int32_t GetLength() const { return length; }
  int IsLastWrite() const { return lastWasWrite; }
  int IsOpen() const { return isOpen; }
  int GetHandle() const { return handle; }

  // The most one read call transfers on Linux: up to it, a read from the
  // handle never comes back shorter than the bytes left.
  static const int32_t kMaxBytes = 0x7FFFF000;

 private:
  int Load(int newHandle);
  // The bytes from the offset on are lent to ReadByte whenever a read of
  // one byte would give the next of them and move the position by one;
  // every primitive first takes them back, with the offset ReadByte left.
  void TakeBack();
  void Lend();

  std::unique_ptr<unsigned char[]> bytes;
  int64_t size = 0;
  int64_t offset = 0;  // where the handle's offset would be, unless lent
  int isOpen = 0;
  int lastWasWrite = 0;
  int handle = 0;
  int32_t length = 0;
};
