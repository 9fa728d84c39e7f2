#include "detok/input_window.h"

namespace {

// Far more than one line reads, so that a file read through its handle
// takes a few reads, not one per line.
const int32_t kBufferSize = 16384;

}  // namespace

CInputWindow::CInputWindow(CGenFile& stream) : stream(stream) {
  held = stream.HeldBytes(heldCount);
  position = stream.GetPosition();
}

void CInputWindow::Seek(int32_t target) {
  // Within an input held in memory every seek lands, and the stream need
  // not move until the walk is done.
  if (held && target >= 0 && target <= heldCount) {
    position = target;
    placed = true;
    return;
  }
  stream.Seek(target, 0);
  position = stream.GetPosition();
  // A failed seek reports -1, whatever was asked.
  placed = position == target && position >= 0;
}

bool CInputWindow::Refill(int32_t at) {
  if (!buffer) buffer.reset(new uint8_t[kBufferSize]);
  if (stream.GetPosition() != at) stream.Seek(at, 0);
  if (stream.GetPosition() != at) return false;
  base = at;
  filled = 0;
  ended = false;
  while (filled < kBufferSize) {
    int got = 0;
    if (!stream.Read(buffer.get() + filled, kBufferSize - filled, &got) || got < 0) return false;
    // A stream whose position does not follow its reads is read byte by
    // byte through the stream, as it reports.
    if (stream.GetPosition() != base + filled + got) return false;
    if (got == 0) {
      ended = true;
      break;
    }
    filled += got;
  }
  return true;
}

const uint8_t* CInputWindow::Bytes(int32_t reach, int32_t& count, int32_t* available) {
  if (!placed) return nullptr;
  if (held) {
    int32_t left = heldCount - position;
    count = left < 0 ? 0 : left < reach ? left : reach;
    if (available) *available = left < 0 ? 0 : left;
    return held + (position < heldCount ? position : heldCount);
  }
  bool inside = position >= base && position <= base + filled;
  if (!inside || (!ended && base + filled - position < reach)) {
    if (!Refill(position)) {
      placed = false;
      return nullptr;
    }
  }
  int32_t left = base + filled - position;
  count = left < reach ? left : reach;
  if (available) *available = left;
  return buffer.get() + (position - base);
}

void CInputWindow::ReadThroughStream(int bytes) {
  if (bytes == 2) {
    stream.ReadWord();
  } else {
    stream.ReadByte();
  }
  position = stream.GetPosition();
}

void CInputWindow::Settle() {
  if (placed && stream.GetPosition() != position) stream.Seek(position, 0);
}
