// The listing sink and the two message streams.
//
// Listing text is gathered in a buffer and handed to its stdio stream in
// large pieces; every message to standard error or standard output first
// pushes out what is gathered, so that when the listing and the messages
// share one destination their bytes come out in the order they were written.
#pragma once

#include <cstddef>
#include <cstdio>

class CListing {
 public:
  // `name` is what messages call this listing: its path or "standard output".
  // Without a stream it discards everything.
  CListing(FILE* stream, bool ownsStream, const char* name);
  ~CListing();
  CListing(const CListing&) = delete;
  CListing& operator=(const CListing&) = delete;

  void Write(const char* data, size_t count);
  void Text(const char* text);
  void Byte(int value);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Text copied out of the program (a string constant's characters, REM,
  // DATA or syntax-error text, a variable name), in the run's text form. An
  // inverse run ends with the call, so each text is one call.
  void ProgramText(const char* data, size_t count);
  void ProgramText(const char* text);

  void Flush();
  // Flushes and, for a file of its own, closes it. Returns false when any
  // write or the close failed.
  bool Finish();
  bool IsStandardOutput() const { return !ownsStream; }
  // Nothing given to it is kept, so text for it need not be made.
  bool Discards() const { return !stream; }
  const char* Name() const { return name; }

 private:
  FILE* stream;
  bool ownsStream;
  bool failed = false;
  const char* name;
  size_t used = 0;
  // Large pieces: each is one write to the destination.
  char buffer[65536];
};

// A message on standard error. Messages are dropped while the run
// settings say quiet.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A message on standard output (options, usage, memory).
void Tell(const char* format, ...) __attribute__((format(printf, 1, 2)));
