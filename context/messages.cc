#include "context/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "context/listing.h"

void CMessages::Print(bool toStandardOutput, Severity severity, int64_t offset, const char* format,
                      va_list args) {
  if (quiet) return;
  if (diagnostics) {
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.offset = offset;
    diagnostic.onStandardOutput = toStandardOutput;
    AppendFormatted(diagnostic.text, format, args);
    diagnostics->push_back(std::move(diagnostic));
    return;
  }
  if (collected) return AppendFormatted(*collected, format, args);
  if (listing) listing->Flush();
  FILE* stream = toStandardOutput ? stdout : stderr;
  // Most messages are fixed texts: written without the formatter, whose
  // code a short run would otherwise page in for them alone. What a
  // format fills in may be a name from a file or a host.
  if (strcmp(format, "%s") == 0) {
    fputs(ShownOnTerminal(va_arg(args, const char*)).c_str(), stream);
  } else if (!strchr(format, '%')) {
    fputs(format, stream);
  } else {
    std::string text;
    AppendFormatted(text, format, args);
    fputs(ShownOnTerminal(text).c_str(), stream);
  }
}

void CMessages::Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(false, Severity::kError, -1, format, args);
  va_end(args);
}

void CMessages::Warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(false, Severity::kWarning, -1, format, args);
  va_end(args);
}

void CMessages::Note(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(false, Severity::kNote, -1, format, args);
  va_end(args);
}

void CMessages::Tell(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(true, Severity::kError, -1, format, args);
  va_end(args);
}

void CMessages::Banner(const char* text) {
  if (quiet || diagnostics) return;
  if (collected) {
    collected->append(text);
    return;
  }
  if (listing) listing->Flush();
  fputs(text, stderr);
}

void CMessages::Usage(const std::string& text) {
  if (usage) {
    *usage = text;
    return;
  }
  Tell("%s", text.c_str());
}

void CMessages::Emit(const Diagnostic& diagnostic) {
  if (quiet) return;
  if (diagnostics) {
    diagnostics->push_back(diagnostic);
    return;
  }
  const std::string text = ShownOnTerminal(Rendered(diagnostic));
  if (collected) {
    collected->append(text);
    return;
  }
  if (listing) listing->Flush();
  fputs(text.c_str(), diagnostic.onStandardOutput ? stdout : stderr);
}

void CMessages::Hint(const char* format, ...) {
  if (quiet) return;
  std::string hint;
  va_list args;
  va_start(args, format);
  AppendFormatted(hint, format, args);
  va_end(args);
  if (diagnostics) {
    if (diagnostics->empty()) return;
    std::string& to = diagnostics->back().hint;
    to += to.empty() ? hint : "\n" + hint;
    return;
  }
  const std::string line = "hint: " + ShownOnTerminal(hint) + "\n";
  if (collected) {
    collected->append(line);
    return;
  }
  if (listing) listing->Flush();
  fputs(line.c_str(), stderr);
}

void CMessages::Note(DamageKind kind, int64_t offset, const char* format, va_list args) {
  // Only the first is made into text, unless every one is recorded: a
  // judging pass may note thousands.
  if (damage) {
    va_list again;
    va_copy(again, args);
    std::string text;
    AppendFormatted(text, format, again);
    va_end(again);
    damage->push_back({kind, offset, WithoutLineEnd(text)});
  }
  if (damaged) return;
  damaged = true;
  AppendFormatted(firstDamage, format, args);
  firstDamage = WithoutLineEnd(firstDamage);
}

void CMessages::NoteDamage(DamageKind kind, int64_t offset, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Note(kind, offset, format, args);
  va_end(args);
}

void CMessages::ReportDamage(DamageKind kind, int64_t offset, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  Print(false, Severity::kWarning, offset, format, args);
  Note(kind, offset, format, again);
  va_end(again);
  va_end(args);
}
