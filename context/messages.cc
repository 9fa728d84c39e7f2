#include "context/messages.h"

#include <cstdarg>
#include <cstdio>

#include "context/listing.h"

void CMessages::Print(FILE* stream, const char* format, va_list args) {
  if (quiet) return;
  if (listing) listing->Flush();
  vfprintf(stream, format, args);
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
