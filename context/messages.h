// The two message streams of a run, and its record of damage.
//
// Every message is a diagnostic (context/diagnostic.h): standard error
// shows it rendered, standard output the few about options, usage and
// memory. Every message first pushes out what the listing has gathered, so
// that when the listing and the messages share one destination their bytes
// come out in the order they were written. A quiet object drops its
// messages: a pass that judges a program instead of listing it. A
// collecting object keeps them instead of printing them: as text, for a
// batch that shows what each program met in its index, or as diagnostics,
// for the JSON document of a run.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "context/diagnostic.h"

class CListing;

class CMessages {
 public:
  // `listing` is flushed before each message; it may be null.
  explicit CMessages(CListing* listing, bool quiet = false) : listing(listing), quiet(quiet) {}
  // The listing to flush from now on.
  void FlushFirst(CListing* first) { listing = first; }
  // From now on each message is appended to `into` as its text, both
  // streams alike, instead of being printed; null prints them again.
  void CollectInto(std::string* into) { collected = into; }
  // From now on each message is appended to `into` whole instead of being
  // printed; null prints them again.
  void CollectDiagnostics(std::vector<Diagnostic>* into) { diagnostics = into; }
  // Every damage noted from now on is also appended to `into`.
  void RecordDamage(std::vector<DamageRecord>* into) { damage = into; }

  // On standard error: what could not be done, damage met, what was found.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Note(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // On standard output (options, usage, memory).
  void Tell(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The run's banner, a text of the tool's own, on standard error; no
  // diagnostic where they are collected.
  void Banner(const char* text);
  // The usage text, on standard output; kept apart from the diagnostics
  // where they are collected (CollectUsage).
  void Usage(const std::string& text);
  void CollectUsage(std::string* into) { usage = into; }
  // A diagnostic made whole by its caller, with its place and hint.
  void Emit(const Diagnostic& diagnostic);
  // What to do about the message just given: on a line of its own after
  // it, "hint: " first.
  void Hint(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Damage or unknown content was met: the run ends with its warning. The
  // arguments say what it was, as printf would; the first one is kept as
  // one line of text (without the line end a report has). `offset` is
  // where in the program file, -1 where that is not known.
  void NoteDamage(DamageKind kind, int64_t offset, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // The same, reported as a warning on standard error with the same text.
  void ReportDamage(DamageKind kind, int64_t offset, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  bool DamageNoted() const { return damaged; }
  // What the first damage noted was; empty when none was.
  const std::string& FirstDamage() const { return firstDamage; }

 private:
  void Print(bool toStandardOutput, Severity severity, int64_t offset, const char* format, va_list args);
  void Note(DamageKind kind, int64_t offset, const char* format, va_list args);

  CListing* listing;
  bool quiet;
  std::string* collected = nullptr;
  std::vector<Diagnostic>* diagnostics = nullptr;
  std::vector<DamageRecord>* damage = nullptr;
  std::string* usage = nullptr;
  bool damaged = false;
  std::string firstDamage;
};
