#include "detok/name_spelling.h"

#include <cstdio>
#include <cstring>

#include "dialect/description.h"
#include "dialect/display_name.h"

namespace {

// What the interpreter's LIST prints for a token, where its row says.
const char* Listed(const TokenRow* row) { return row ? row->listed : nullptr; }

// Its LIST prints keywords in the case its names are listed in.
bool KeywordsCased(NameSpelling spelling) {
  return spelling.listForm && Describe(spelling.dialect).capitalNames;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

const char* KeywordCase(const char* name, char* buffer, size_t size) {
  if (size == 0) return "";
  size_t length = strnlen(name, size - 1);
  bool first = true;
  for (size_t i = 0; i < length; ++i) {
    char c = name[i];
    if (first && (IsUpper(c) || IsLower(c))) {
      if (IsLower(c)) c = static_cast<char>(c - 'a' + 'A');
      first = false;
    } else if (IsUpper(c)) {
      c = static_cast<char>(c - 'A' + 'a');
    }
    buffer[i] = c;
  }
  buffer[length] = '\0';
  return buffer;
}

const char* StatementSpelling(NameSpelling spelling, int token, const char* name, char* buffer, size_t size) {
  if (spelling.listForm) {
    if (const char* listed = Listed(StatementRow(Describe(spelling.dialect), token))) return listed;
  }
  char cased[64];
  const char* shown = KeywordsCased(spelling) ? KeywordCase(name, cased, sizeof cased)
                                              : DisplayName(spelling.dialect, name, cased, sizeof cased);
  snprintf(buffer, size, "%s ", shown);
  return buffer;
}

const char* OperandSpelling(NameSpelling spelling, int token, const char* name, char* buffer, size_t size) {
  if (spelling.listForm) {
    if (const char* listed = Listed(OperandRow(Describe(spelling.dialect), token))) return listed;
  }
  if (KeywordsCased(spelling)) return KeywordCase(name, buffer, size);
  return DisplayName(spelling.dialect, name, buffer, size);
}

const char* VariableSpelling(NameSpelling spelling, const char* name, char* buffer, size_t size) {
  // LIST too writes BASIC XL's stored "DX" as Dx (one real LIST text).
  return DisplayName(spelling.dialect, name, buffer, size);
}
