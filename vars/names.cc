#include "vars/names.h"

#include <cstdio>
#include <cstring>

namespace {
CChunkedList gNames;
}

CChunkedList& VariableNames() { return gNames; }

void LookupVariableName(char* buffer, int number) {
  const char* name = static_cast<const char*>(gNames.Get(number));
  if (name) {
    // Copied, not formatted: this runs for every variable token.
    size_t length = strnlen(name, kNameBufferSize - 1);
    memcpy(buffer, name, length);
    buffer[length] = '\0';
  } else {
    snprintf(buffer, kNameBufferSize, "VAR%d", number);
  }
}

void FreeVariableNames() {
  for (int i = 0; i < gNames.Count(); ++i) {
    char* name = static_cast<char*>(gNames.Get(i));
    if (name) {
      delete[] name;
      gNames.Set(i, nullptr);
    }
  }
}
