#include "context/listing.h"

#include <cstdarg>
#include <cstring>
#include <memory>

#include "atascii/utf8.h"
#include "context/settings.h"

CListing::CListing(FILE* stream, bool ownsStream, const char* name)
    : stream(stream), ownsStream(ownsStream), name(name) {
  // An error flag left on standard output by an earlier run is not ours.
  if (stream && !ownsStream) clearerr(stream);
  // A file of our own gets the gathered pieces straight: its stdio buffer
  // would only copy them again and split them into smaller writes.
  if (stream && ownsStream) setvbuf(stream, nullptr, _IONBF, 0);
}

CListing::~CListing() { Finish(); }

// A listing without a stream discards what it is given, unformatted: the
// sink of a pass that only judges the program.
void CListing::Write(const char* data, size_t count) {
  if (!stream) return;
  if (count > sizeof buffer - used) {
    Flush();
    if (count > sizeof buffer) {
      if (stream && fwrite(data, 1, count, stream) != count) failed = true;
      return;
    }
  }
  memcpy(buffer + used, data, count);
  used += count;
}

void CListing::Text(const char* text) {
  if (stream) Write(text, strlen(text));
}

void CListing::Byte(int value) {
  if (!stream) return;
  if (used == sizeof buffer) Flush();
  buffer[used++] = static_cast<char>(value);
}

void CListing::ProgramText(const char* data, size_t count) {
  if (!stream) return;
  TextForm form = Settings().textForm;
  if (form == AtasciiBytes) {
    Write(data, count);
    return;
  }
  const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
  auto encode = form == Utf8Plain ? AtasciiToPlain : AtasciiToTerminal;
  size_t room = AtasciiUtf8Room(count);
  if (room > sizeof buffer - used) Flush();
  if (room <= sizeof buffer) {
    used += encode(text, count, buffer + used);
    return;
  }
  // Longer than any text a program holds; encoded whole all the same, so
  // that no inverse run is cut.
  std::unique_ptr<char[]> encoded(new char[room]);
  Write(encoded.get(), encode(text, count, encoded.get()));
}

void CListing::ProgramText(const char* text) { ProgramText(text, strlen(text)); }

void CListing::Printf(const char* format, ...) {
  if (!stream) return;
  va_list args;
  va_start(args, format);
  size_t room = sizeof buffer - used;
  int length = vsnprintf(buffer + used, room, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<size_t>(length) < room) {
    used += static_cast<size_t>(length);
    return;
  }
  Flush();
  va_start(args, format);
  if (static_cast<size_t>(length) < sizeof buffer) {
    vsnprintf(buffer, sizeof buffer, format, args);
    used = static_cast<size_t>(length);
  } else if (stream && vfprintf(stream, format, args) < 0) {
    failed = true;
  }
  va_end(args);
}

void CListing::Flush() {
  if (used > 0 && stream && fwrite(buffer, 1, used, stream) != used) failed = true;
  used = 0;
}

bool CListing::Finish() {
  if (!stream) return !failed;
  Flush();
  if (fflush(stream) != 0 || ferror(stream)) failed = true;
  if (ownsStream && fclose(stream) != 0) failed = true;
  stream = nullptr;
  return !failed;
}

namespace {

void FlushListing() {
  if (Settings().output) Settings().output->Flush();
}

}  // namespace

void Report(const char* format, ...) {
  if (Settings().quiet) return;
  FlushListing();
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
}

void Tell(const char* format, ...) {
  if (Settings().quiet) return;
  FlushListing();
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}
