// The two message streams of a run, and its record of damage.
//
// Every message first pushes out what the listing has gathered, so that
// when the listing and the messages share one destination their bytes come
// out in the order they were written. A quiet object drops its messages: a
// pass that judges a program instead of listing it.
#pragma once

#include <cstdarg>
#include <cstdio>

class CListing;

class CMessages {
 public:
  // `listing` is flushed before each message; it may be null.
  explicit CMessages(CListing* listing, bool quiet = false) : listing(listing), quiet(quiet) {}
  // The listing to flush from now on.
  void FlushFirst(CListing* first) { listing = first; }

  // On standard error.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // On standard output (options, usage, memory).
  void Tell(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Damage or unknown content was met: the run ends with its warning.
  void NoteDamage() { damaged = true; }
  bool DamageNoted() const { return damaged; }

 private:
  void Print(FILE* stream, const char* format, va_list args);

  CListing* listing;
  bool quiet;
  bool damaged = false;
};
