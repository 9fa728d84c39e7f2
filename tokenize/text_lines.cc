#include "tokenize/text_lines.h"

#include <cstring>

namespace {

uint32_t Characters(const uint8_t* text, size_t count) {
  uint32_t characters = 0;
  for (size_t i = 0; i < count; ++i) characters += (text[i] & 0xC0) != 0x80;
  return characters;
}

}  // namespace

uint32_t TextLine::Column(size_t at) const {
  if (!columns) return static_cast<uint32_t>(at + 1);
  return at < length ? columns[at] + 1 : Characters(raw, rawLength) + 1;
}

uint32_t TextLine::FaultColumn() const { return Characters(raw, fault.offset) + 1; }

TextLines::TextLines(const uint8_t* text, size_t size, TextLayout layout)
    : text(text), size(size), layout(layout) {
  // A byte order mark, as editors write one before UTF-8; no line of a
  // listing begins with those bytes, which come before its line number.
  if (size >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) at = 3;
}

bool TextLines::Next(TextLine* line) {
  const uint8_t end = layout == TextLayout::kAtari ? kAtasciiEndOfLine : '\n';
  while (at < size) {
    const uint8_t* start = text + at;
    const void* found = memchr(start, end, size - at);
    size_t length = found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - start) : size - at;
    at += found ? length + 1 : length;
    ++number;
    if (end == '\n' && length > 0 && start[length - 1] == '\r') --length;
    size_t blank = 0;
    while (blank < length && (start[blank] == ' ' || start[blank] == '\t')) ++blank;
    if (blank == length) continue;

    *line = TextLine{};
    line->number = number;
    line->readable = true;
    if (layout != TextLayout::kUtf8) {
      line->bytes = start;
      line->length = length;
      return true;
    }
    // Never more bytes than characters.
    if (decoded.size() < length) {
      decoded.resize(length);
      columns.resize(length);
    }
    size_t written = 0;
    line->readable =
        AtasciiFromUtf8(start, length, decoded.data(), &written, columns.data(), &line->fault, true);
    line->bytes = decoded.data();
    line->length = written;
    line->columns = columns.data();
    line->raw = start;
    line->rawLength = length;
    return true;
  }
  return false;
}
