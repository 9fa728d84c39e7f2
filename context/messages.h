// The two message streams of a run, and its record of damage.
//
// Every message first pushes out what the listing has gathered, so that
// when the listing and the messages share one destination their bytes come
// out in the order they were written. A quiet object drops its messages: a
// pass that judges a program instead of listing it. A collecting object
// keeps them as text instead: a batch lists many programs at once and
// shows what they met in its index, not on standard error.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

class CListing;

class CMessages {
 public:
  // `listing` is flushed before each message; it may be null.
  explicit CMessages(CListing* listing, bool quiet = false) : listing(listing), quiet(quiet) {}
  // The listing to flush from now on.
  void FlushFirst(CListing* first) { listing = first; }
  // From now on each message is appended to `into`, both streams alike,
  // instead of being printed; null prints them again.
  void CollectInto(std::string* into) { collected = into; }

  // On standard error.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // On standard output (options, usage, memory).
  void Tell(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Damage or unknown content was met: the run ends with its warning.
  // The arguments say what it was, as printf would; the first one is kept
  // as one line of text (without the line end a report has).
  void NoteDamage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool DamageNoted() const { return damaged; }
  // What the first damage noted was; empty when none was.
  const std::string& FirstDamage() const { return firstDamage; }

 private:
  void Print(FILE* stream, const char* format, va_list args);

  CListing* listing;
  bool quiet;
  std::string* collected = nullptr;
  bool damaged = false;
  std::string firstDamage;
};
