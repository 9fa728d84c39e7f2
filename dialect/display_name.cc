#include "dialect/display_name.h"

#include <cstring>

const char* DisplayName(Dialect dialect, const char* name, char* buffer, size_t size) {
  if (!LowersNames(dialect)) return name;
  if (size == 0) return "";
  // A counted loop: names run to 255 characters and are printed for every
  // variable token, and this form the compiler turns into vector code.
  size_t length = strnlen(name, size - 1);
  if (length > 0) buffer[0] = name[0];
  for (size_t i = 1; i < length; ++i) {
    char c = name[i];
    buffer[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  buffer[length] = '\0';
  return buffer;
}
