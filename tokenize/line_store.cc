#include "tokenize/line_store.h"

#include <algorithm>

#include "program/lines.h"

LineStore::LineStore() : seen(kLargestLineNumber + 1, false) { bytes.reserve(16384); }

bool LineStore::Put(unsigned number, const uint8_t* line, size_t length) {
  const size_t offset = bytes.size();
  bytes.insert(bytes.end(), line, line + length);
  if (seen[number]) {
    for (size_t i = entries.size(); i-- > 0;) {
      if (entries[i].number != number) continue;
      entries[i].offset = offset;
      entries[i].length = length;
      return true;
    }
  }
  seen[number] = true;
  if (!entries.empty() && entries.back().number > number) ordered = false;
  entries.push_back(Entry{number, offset, length});
  return false;
}

void LineStore::Code(std::vector<uint8_t>* code) const {
  std::vector<Entry> sorted;
  const std::vector<Entry>* lines = &entries;
  if (!ordered) {
    sorted = entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    lines = &sorted;
  }
  code->clear();
  for (const Entry& e : *lines)
    code->insert(code->end(), bytes.begin() + e.offset, bytes.begin() + e.offset + e.length);
}
