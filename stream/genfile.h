// Module stream/: the byte streams the program is read through, the host's
// files and folders by name (host_file.h) and its cores. Uses no other module.
//
// A byte stream addressed by absolute position.
//
// CGenFile keeps the position that the operating system reported after the
// last transfer or seek; the typed helpers below are built on four virtual
// primitives and never look at their results, so a multi-byte read always
// performs all of its byte reads. Callers that must notice the end of the
// input compare GetPosition() before and after a read: a read at the end
// transfers nothing and leaves the position alone.
#pragma once

#include <cstdint>

class CGenFile {
 public:
  virtual ~CGenFile() {}
  virtual int Read(void* buffer, int count, int* transferred) = 0;
  virtual int Write(const void* buffer, int count, int* transferred) = 0;
  // origin: 0 from the start, 1 from the current position, 2 from the end.
  // A failed seek shows only as a position of -1.
  virtual int Seek(int32_t offset, int origin) = 0;
  virtual void Close() = 0;

  // One byte as 0..255; 0 when nothing could be read.
  int ReadByte() {
    if (next != end) {
      ++position;
      return *next++;
    }
    return ReadByteThroughRead();
  }
  uint16_t ReadWord();    // low byte first
  uint16_t ReadWordBE();  // high byte first
  uint32_t ReadLong();    // least significant byte first
  void WriteByte(int value);
  void WriteWord(uint16_t value);
  void WriteWordBE(uint16_t value);
  void WriteLong(uint32_t value);
  void Skip(int32_t count) { Seek(count, 1); }
  int32_t GetPosition() const { return position; }
  // The whole input, when the stream holds it in memory and the byte at
  // position p is what a read there gives, for every p below `count`;
  // otherwise null.
  virtual const unsigned char* HeldBytes(int32_t& count) const {
    count = 0;
    return nullptr;
  }

 protected:
  int32_t position = 0;
  // Bytes a stream that holds its input lends to ReadByte, which then takes
  // them without a call: while next != end, the byte at next is what a read
  // of one byte would give, and the position after it is one more. A
  // stream lends only while that holds and takes them back (sets both to
  // null) before it no longer does.
  const unsigned char* next = nullptr;
  const unsigned char* end = nullptr;

 private:
  int ReadByteThroughRead();
};
