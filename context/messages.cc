#include "context/messages.h"

#include <cstdarg>
#include <cstdio>

#include "context/listing.h"

void CMessages::Report(const char* format, ...) {
  if (quiet) return;
  if (listing) listing->Flush();
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
}

void CMessages::Tell(const char* format, ...) {
  if (quiet) return;
  if (listing) listing->Flush();
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}
