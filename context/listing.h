// The listing sink.
//
// Listing text is gathered in a buffer and handed to its stdio stream in
// pieces of 64 KiB that end where a multiple of 64 KiB ends in the
// destination: a file takes whole pages faster than parts of them. Text
// copied out of the program is written in the listing's text form.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "context/settings.h"

class CListing {
 public:
  // `name` is what messages call this listing: its path or "standard output".
  // Without a stream it discards everything.
  CListing(FILE* stream, bool ownsStream, const char* name, TextForm form = AtasciiBytes);
  ~CListing();
  CListing(const CListing&) = delete;
  CListing& operator=(const CListing&) = delete;

  static const size_t kPiece = 65536;
  // Gathered text stays below the next piece's end, so that this much
  // more always fits.
  static const size_t kSlack = 4096;

  // Inline: the decoders write every token through these.
  void Write(const char* data, size_t count) {
    if (count > kSlack) return WriteLarge(data, count);
    memcpy(buffer + used, data, count);
    Advance(count);
  }
  void Text(const char* text) { Write(text, strlen(text)); }
  void Byte(int value) {
    buffer[used] = static_cast<char>(value);
    Advance(1);
  }
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // For a decoder that writes straight into the gathered text: where its
  // next byte goes, with room for `room` bytes (at least kRoom); then how
  // many it wrote there, which ends what it may write before the next call
  // to Cursor.
  static const size_t kRoom = 16384;
  char* Cursor(size_t& room) {
    room = sizeof buffer - used;
    return buffer + used;
  }
  // How far the cursor is from the end of the piece being gathered: text
  // handed over once it passes there leaves little to move on.
  size_t ToPieceEnd() const { return toPieceEnd > used ? toPieceEnd - used : 0; }
  void Wrote(size_t count) {
    assert(count <= sizeof buffer - used);
    Advance(count);
  }
  // Text copied out of the program (a string constant's characters, REM,
  // DATA or syntax-error text, a variable name), in the run's text form. An
  // inverse run ends with the call, so each text is one call.
  void ProgramText(const char* data, size_t count);
  void ProgramText(const char* text);
  // The bytes ProgramText writes for a text in `form`, made into `out`,
  // which holds ProgramTextRoom(count) bytes; returns how many. For a text
  // written many times, made once.
  static constexpr size_t ProgramTextRoom(size_t count) { return 14 * count + 3; }
  static size_t MakeProgramText(TextForm form, const char* data, size_t count, char* out);
  TextForm Form() const { return form; }

  void Flush();
  // Flushes and, for a file of its own, closes it. Returns false when any
  // write or the close failed.
  bool Finish();
  // Nothing given to it is kept, so text for it need not be made.
  bool Discards() const { return !stream && !memory; }
  // The bytes given to the listing so far, handed over or gathered.
  uint64_t Written() const { return handed + used; }
  // A listing that keeps its bytes in `into` instead of writing them to a
  // stream.
  CListing(std::string* into, const char* name, TextForm form);
  const char* Name() const { return name; }

 private:
  // Keeps `count` more bytes written at the end of what is gathered.
  void Advance(size_t count) {
    used += count;
    if (used >= toPieceEnd) Spill();
  }
  // Out of line, also across modules: only texts above kSlack bytes take it.
  __attribute__((noinline)) void WriteLarge(const char* data, size_t count);
  // Writes the whole pieces gathered and keeps the rest.
  void Spill();
  // Hands `count` bytes to the stream; they end a piece when `count` is
  // toPieceEnd.
  void Put(const char* data, size_t count);
  // Moves toPieceEnd on by `count` bytes that reached the stream.
  void Passed(size_t count);

  FILE* stream;
  std::string* memory = nullptr;
  uint64_t handed = 0;
  bool ownsStream;
  TextForm form;
  bool failed = false;
  const char* name;
  size_t used = 0;
  size_t toPieceEnd = kPiece;  // bytes from what was written to a piece's end
  static_assert(kRoom >= kSlack, "the slack lies within the room");
  char buffer[kPiece + kRoom];
};
