#include "context/listing.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>

#include "atascii/utf8.h"

CListing::CListing(FILE* stream, bool ownsStream, const char* name, TextForm form)
    : stream(stream), ownsStream(ownsStream), form(form), name(name) {
  // An error flag left on standard output by an earlier run is not ours.
  if (stream && !ownsStream) clearerr(stream);
  // A file of our own gets the gathered pieces straight: its stdio buffer
  // would only copy them again and split them into smaller writes.
  if (stream && ownsStream) setvbuf(stream, nullptr, _IONBF, 0);
}

CListing::CListing(std::string* into, const char* name, TextForm form)
    : stream(nullptr), memory(into), ownsStream(false), form(form), name(name) {}

CListing::~CListing() { Finish(); }

// A listing without a stream or memory discards what it is given: the sink of a pass
// that only judges the program. What the inline writers gather is dropped
// piece by piece; the others return at once.
void CListing::Put(const char* data, size_t count) {
  if (count > 0 && stream && fwrite(data, 1, count, stream) != count) failed = true;
  if (memory) memory->append(data, count);
  handed += count;
  Passed(count);
}

void CListing::Passed(size_t count) {
  toPieceEnd = count < toPieceEnd ? toPieceEnd - count : kPiece - (count - toPieceEnd) % kPiece;
}

void CListing::Spill() {
  size_t start = 0;
  while (used - start >= toPieceEnd) {
    size_t piece = toPieceEnd;
    Put(buffer + start, piece);
    start += piece;
  }
  memmove(buffer, buffer + start, used - start);
  used -= start;
}

void CListing::WriteLarge(const char* data, size_t count) {
  if (Discards()) return;
  // Up to the end of the piece, whole pieces straight from the data, the
  // rest gathered.
  size_t part = toPieceEnd - used;
  if (count < part) {
    memcpy(buffer + used, data, count);
    used += count;
    return;
  }
  memcpy(buffer + used, data, part);
  used += part;
  Spill();
  data += part;
  count -= part;
  size_t whole = count - count % kPiece;
  Put(data, whole);
  memcpy(buffer, data + whole, count - whole);
  used = count - whole;
}

void CListing::ProgramText(const char* data, size_t count) {
  if (Discards()) return;
  if (form == AtasciiBytes) {
    Write(data, count);
    return;
  }
  const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
  auto encode = form == Utf8Plain ? AtasciiToPlain : AtasciiToTerminal;
  size_t room = AtasciiUtf8Room(count);
  if (room <= kSlack) {
    Advance(encode(text, count, buffer + used));
    return;
  }
  // A long string constant: encoded beside the buffer, then written, so
  // that the pieces still end where they should.
  char near[AtasciiUtf8Room(2 * 255)];
  if (room <= sizeof near) {
    Write(near, encode(text, count, near));
    return;
  }
  // Longer than any text a program holds; encoded whole all the same, so
  // that no inverse run is cut.
  std::unique_ptr<char[]> encoded(new char[room]);
  Write(encoded.get(), encode(text, count, encoded.get()));
}

void CListing::ProgramText(const char* text) { ProgramText(text, strlen(text)); }

static_assert(CListing::ProgramTextRoom(255) == AtasciiUtf8Room(255), "the encoders' room");

size_t CListing::MakeProgramText(TextForm form, const char* data, size_t count, char* out) {
  if (form == AtasciiBytes) {
    memcpy(out, data, count);
    return count;
  }
  const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
  return form == Utf8Plain ? AtasciiToPlain(text, count, out) : AtasciiToTerminal(text, count, out);
}

void CListing::Printf(const char* format, ...) {
  if (Discards()) return;
  va_list args;
  va_start(args, format);
  size_t room = sizeof buffer - used;
  int length = vsnprintf(buffer + used, room, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<size_t>(length) < room) {
    Advance(static_cast<size_t>(length));
    return;
  }
  // Longer than the room left (a path, a name of kilobytes): made apart,
  // so that the pieces still end where they should.
  std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
  va_start(args, format);
  if (text) {
    vsnprintf(text.get(), static_cast<size_t>(length) + 1, format, args);
    WriteLarge(text.get(), static_cast<size_t>(length));
  } else {
    Flush();
    if (stream && vfprintf(stream, format, args) < 0) failed = true;
    handed += static_cast<size_t>(length);
    Passed(static_cast<size_t>(length));
  }
  va_end(args);
}

void CListing::Flush() {
  Put(buffer, used);
  used = 0;
}

bool CListing::Finish() {
  if (memory) {
    Flush();
    memory = nullptr;
  }
  if (!stream) return !failed;
  Flush();
  if (fflush(stream) != 0 || ferror(stream)) failed = true;
  if (ownsStream && fclose(stream) != 0) failed = true;
  stream = nullptr;
  return !failed;
}
