/*
 * Picks a name's spelling from its token, dialect and LIST flag: Turbo Basic's LIST exceptions
 * first, then KeywordCase for BASIC XL and XE keywords in LIST form, and DisplayName for the rest.
 * The result may be the caller's name, its buffer or a literal, so callers have to use the
 * returned pointer and not read the buffer directly.
 */
#include "detok/spelling.h"

#include <cstdio>
#include <cstring>

#include "dialect/display_name.h"
#include "dialect/tokens.h"

namespace {

const int kDashes = 0x54;  // Turbo Basic's "--" line
const int kNot = 0x28;

bool TurboList(NameForm form) { return form.listForm && form.dialect == TurboBasic; }
bool XLList(NameForm form) { return form.listForm && LowersNames(form.dialect); }

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// " THEN " becomes " Then ": the leading blank is copied without using up the one capital, whereas
// DisplayName, which spares the first character, gives " then ".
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

const char* StatementSpelling(NameForm form, int token, const char* name, char* buffer, size_t size) {
  // Both exceptions return before the snprintf below, which would add a blank.
  if (TurboList(form) && token == kDashes) return name;
  if (TurboList(form) && token == kSyntaxError) return "ERROR-   ";
  char cased[64];
  const char* shown = XLList(form) ? KeywordCase(name, cased, sizeof cased)
                                   : DisplayName(form.dialect, name, cased, sizeof cased);
  snprintf(buffer, size, "%s ", shown);
  return buffer;
}

const char* OperandSpelling(NameForm form, int token, const char* name, char* buffer, size_t size) {
  if (TurboList(form) && token == kNot) return "NOT ";
  if (XLList(form)) return KeywordCase(name, buffer, size);
  return DisplayName(form.dialect, name, buffer, size);
}

const char* VariableSpelling(NameForm form, const char* name, char* buffer, size_t size) {
  if (XLList(form)) return name;
  return DisplayName(form.dialect, name, buffer, size);
}
