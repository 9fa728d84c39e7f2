#include "tokenize/lister_notes.h"

#include <cstring>

namespace {

// What follows "***" in a damage note, "#" standing for four or more
// hexadecimal digits in capitals, as the lister writes them.
const char* const kDamageNotes[] = {
    "Unexpected end of file. (#)", "Line too short to skip. (#-#)", "Line size mismatch. (#-#)",
    "Command size problem!",       "Command size mismatch. (#-#)",
};

const char kRepeatedName[] = "Dupped varname: ";
const char kHint[] = "hint: ";

bool StartsWith(const uint8_t* text, size_t length, const char* what) {
  size_t n = strlen(what);
  return length >= n && memcmp(text, what, n) == 0;
}

bool IsHexDigit(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Whether text[0..length) is exactly `pattern`.
bool Matches(const uint8_t* text, size_t length, const char* pattern) {
  size_t at = 0;
  for (const char* p = pattern; *p; ++p) {
    if (*p != '#') {
      if (at >= length || text[at] != static_cast<uint8_t>(*p)) return false;
      ++at;
      continue;
    }
    size_t digits = 0;
    while (at < length && IsHexDigit(text[at])) ++at, ++digits;
    if (digits < 4) return false;
  }
  return at == length;
}

// Whether text[0..length) ends with a damage note.
bool EndsWithDamageNote(const uint8_t* text, size_t length) {
  // Every note ends so; most lines are passed at once.
  if (length == 0 || (text[length - 1] != ')' && text[length - 1] != '!')) return false;
  for (size_t star = length; star >= 3; --star) {
    if (memcmp(text + star - 3, "***", 3) != 0) continue;
    for (const char* note : kDamageNotes) {
      if (Matches(text + star, length - star, note)) return true;
    }
    return false;
  }
  return false;
}

bool IsNote(const uint8_t* text, size_t length) {
  return StartsWith(text, length, kRepeatedName) || StartsWith(text, length, kHint) ||
         EndsWithDamageNote(text, length);
}

}  // namespace

size_t ListerNotesLength(const uint8_t* text, size_t length, bool lineFeedsInside) {
  if (!lineFeedsInside) return IsNote(text, length) ? length : 0;
  size_t taken = 0;
  while (taken < length) {
    const void* feed = memchr(text + taken, '\n', length - taken);
    size_t end = feed ? static_cast<size_t>(static_cast<const uint8_t*>(feed) - text) : length;
    if (!IsNote(text + taken, end - taken)) break;
    taken = feed ? end + 1 : end;
  }
  return taken;
}
