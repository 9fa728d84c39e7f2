#include "context/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "context/listing.h"

namespace {

// The text a format makes, whatever its length.
void AppendFormatted(std::string& text, const char* format, va_list args) {
  char line[256];
  va_list again;
  va_copy(again, args);
  const int length = vsnprintf(line, sizeof line, format, args);
  if (length > 0 && static_cast<size_t>(length) < sizeof line) {
    text.append(line, static_cast<size_t>(length));
  } else if (length > 0) {
    const size_t from = text.size();
    text.resize(from + static_cast<size_t>(length) + 1);
    vsnprintf(&text[from], static_cast<size_t>(length) + 1, format, again);
    text.resize(from + static_cast<size_t>(length));
  }
  va_end(again);
}

}  // namespace

void CMessages::Print(FILE* stream, const char* format, va_list args) {
  if (quiet) return;
  if (collected) return AppendFormatted(*collected, format, args);
  if (listing) listing->Flush();
  // Most messages are fixed texts: written without the formatter, whose
  // code a short run would otherwise page in for them alone.
  if (strcmp(format, "%s") == 0) {
    fputs(va_arg(args, const char*), stream);
  } else if (!strchr(format, '%')) {
    fputs(format, stream);
  } else {
    vfprintf(stream, format, args);
  }
}

void CMessages::Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(stderr, format, args);
  va_end(args);
}

void CMessages::Tell(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(stdout, format, args);
  va_end(args);
}

void CMessages::NoteDamage(const char* format, ...) {
  // Only the first is made into text: a judging pass may note thousands.
  if (damaged) return;
  damaged = true;
  va_list args;
  va_start(args, format);
  AppendFormatted(firstDamage, format, args);
  va_end(args);
  while (!firstDamage.empty() && (firstDamage.back() == '\n' || firstDamage.back() == '\r'))
    firstDamage.pop_back();
}
