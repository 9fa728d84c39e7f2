/*
 * Both functions take a null entry to mean a variable without a stored name.
 */
#include "vars/names.h"

#include <cstdio>
#include <cstring>

void LookupVariableName(const CChunkedList& names, char* buffer, int number) {
  const char* name = static_cast<const char*>(names.Get(number));
  if (name) {
    // Copied, not formatted: this runs for every variable token.
    size_t length = strnlen(name, kNameBufferSize - 1);
    memcpy(buffer, name, length);
    // Index 255 at most, since strnlen stops there.
    buffer[length] = '\0';
  } else {
    snprintf(buffer, kNameBufferSize, "VAR%d", number);
  }
}

void FreeVariableNames(CChunkedList& names) {
  for (int i = 0; i < names.Count(); ++i) {
    char* name = static_cast<char*>(names.Get(i));
    if (name) {
      delete[] name;
      // Nulled so that a second call frees nothing twice and lookups give VAR<number>.
      names.Set(i, nullptr);
    }
  }
}
