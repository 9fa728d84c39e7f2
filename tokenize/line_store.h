// The program lines made so far, kept by number as ENTER keeps them: a
// line with the number of one before replaces it, and the code is written
// in number order whatever the order of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class LineStore {
 public:
  LineStore();
  // Keeps a line; true when it replaces one of the same number.
  bool Put(unsigned number, const uint8_t* line, size_t length);
  int Count() const { return static_cast<int>(entries.size()); }
  // The lines one after another, by number.
  void Code(std::vector<uint8_t>* code) const;

 private:
  struct Entry {
    unsigned number;
    size_t offset;
    size_t length;
  };
  std::vector<Entry> entries;
  std::vector<uint8_t> bytes;
  std::vector<bool> seen;
  bool ordered = true;
};
