// The input as the walk of the lines reads it: a window of bytes over the
// program, the whole input when the stream holds it in memory, otherwise a
// buffer refilled from the stream at the start of a line that would read
// past it.
//
// The window stands in for the stream's reads: a byte in it is what a read
// at its position gives while the stream's position is that position, and
// the end of the bytes it gives is where the input ends. A seek that does
// not land where it was asked to (a pipe, a device, a position the file
// system refuses) leaves no window: the next read then goes to the stream
// itself, as the walk would make it.
#pragma once

#include <cstdint>
#include <memory>

#include "stream/genfile.h"

class CInputWindow {
 public:
  explicit CInputWindow(CGenFile& stream);
  CInputWindow(const CInputWindow&) = delete;
  CInputWindow& operator=(const CInputWindow&) = delete;

  // As the stream's Seek from the start; the walk goes on where the stream
  // says it landed.
  void Seek(int32_t target);
  int32_t Position() const { return position; }
  // After the walk read up to here.
  void MoveTo(int32_t at) { position = at; }

  // The bytes from the position on, up to `reach` of them: `count` exist
  // (fewer only where the input ends); `available`, when given, gets how
  // many the window holds from there. Null when there is no window: see
  // ReadThroughStream.
  const uint8_t* Bytes(int32_t reach, int32_t& count, int32_t* available = nullptr);
  // Reads `bytes` (1 or 2) from the stream itself, where it stands, and
  // moves to the position it then gives: the read that meets the end of an
  // input the window cannot show.
  void ReadThroughStream(int bytes);

  // Leaves the stream where the walk's reads left off.
  void Settle();

 private:
  bool Refill(int32_t at);

  CGenFile& stream;
  const uint8_t* held = nullptr;  // the whole input, or null
  int32_t heldCount = 0;
  std::unique_ptr<uint8_t[]> buffer;  // for a stream that does not hold its input
  int32_t base = 0;                   // the position of buffer[0]
  int32_t filled = 0;
  bool ended = false;  // the input ends at base + filled
  int32_t position = 0;
  bool placed = false;  // the stream's reads would start at `position`
};
