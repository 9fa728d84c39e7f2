#include "context/json_writer.h"

#include <cstdio>
#include <cstring>

namespace {

// Objects up to this level put each member on a line of its own, arrays
// one level more each element.
const size_t kExpandedLevels = 2;

// The length of the UTF-8 character that starts at `text` (at most `left`
// bytes), or 0 where no valid one starts there.
size_t Utf8Length(const unsigned char* text, size_t left) {
  const unsigned char c = text[0];
  size_t length;
  uint32_t point;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    point = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    point = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    point = c & 0x07;
  } else {
    return 0;
  }
  if (left < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    point = point << 6 | (text[i] & 0x3F);
  }
  // Overlong forms, surrogates and points beyond Unicode are no characters.
  if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)) ||
      (point >= 0xD800 && point <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

size_t CJsonWriter::CountOf(const char* text) { return text ? strlen(text) : 0; }

void CJsonWriter::NewLine(size_t depth) {
  out += '\n';
  out.append(2 * depth, ' ');
}

bool CJsonWriter::Expanded() const {
  return levels.size() <= kExpandedLevels || (levels.back().array && levels.size() <= kExpandedLevels + 1);
}

void CJsonWriter::Separate() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (levels.empty()) return;
  const bool expanded = Expanded();
  if (levels.back().started) out += expanded ? "," : ", ";
  levels.back().started = true;
  if (expanded) NewLine(levels.size());
}

void CJsonWriter::Open(char bracket) {
  Separate();
  out += bracket;
  levels.push_back({bracket == '[', false});
}

void CJsonWriter::Close(char bracket) {
  const bool expanded = Expanded();
  const bool held = levels.back().started;
  levels.pop_back();
  if (held && expanded) NewLine(levels.size());
  out += bracket;
  if (levels.empty()) out += '\n';
}

void CJsonWriter::Key(const char* key) {
  Separate();
  Escaped(out, key, strlen(key));
  out += ": ";
  afterKey = true;
}

void CJsonWriter::String(const char* text, size_t length) {
  Separate();
  Escaped(out, text, length);
}

void CJsonWriter::Number(int64_t value) {
  Separate();
  out += std::to_string(value);
}

void CJsonWriter::Bool(bool value) {
  Separate();
  out += value ? "true" : "false";
}

void CJsonWriter::Null() {
  Separate();
  out += "null";
}

void CJsonWriter::Escaped(std::string& out, const char* data, size_t length) {
  const unsigned char* text = reinterpret_cast<const unsigned char*>(data);
  out += '"';
  for (size_t at = 0; at < length;) {
    const unsigned char c = text[at];
    const size_t character = Utf8Length(text + at, length - at);
    // U+0080 to U+009F are control characters too (0x9B is a terminal's
    // CSI), escaped like those below 0x20.
    const bool c1 = character == 2 && c == 0xC2 && text[at + 1] < 0xA0;
    if (character > 1 && !c1) {
      out.append(data + at, character);
      at += character;
      continue;
    }
    const unsigned point = c1 ? text[at + 1] : c;
    at += c1 ? 2 : 1;
    if (point >= 0x80 && point < 0xA0) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", point);
      out += escaped;
    } else if (character == 0) {
      // A byte of no UTF-8 character: the Latin-1 character of its number.
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}
