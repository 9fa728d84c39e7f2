// The variables of the program being made, numbered in the order they are
// first named, and their name and value tables (program/name_table.h,
// program/value_table.h) as a program never run holds them: each name
// ending as its type says ("$" for a string, "(" for an array), each entry
// of the type a variable of its kind has before RUN, with no value.
//
// A scalar, a string, an array and a label of the same letters are four
// entries. Names are looked up through a hash over their bytes; the lines
// that fail take their new names back (Truncate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class NameKind : uint8_t { kScalar, kString, kArray, kLabel };

class NameTable {
 public:
  explicit NameTable(int limit);

  // The number of the entry, made when new; -1 when the table is full.
  int Lookup(const uint8_t* name, size_t length, NameKind kind);
  // The number of the entry, -1 when there is none.
  int Find(const uint8_t* name, size_t length, NameKind kind) const;
  int Count() const { return static_cast<int>(entries.size()); }
  NameKind KindOf(int number) const { return entries[static_cast<size_t>(number)].kind; }
  // Forgets the entries from `count` on.
  void Truncate(int count);

  void WriteTables(std::vector<uint8_t>* names, std::vector<uint8_t>* values) const;

 private:
  struct Entry {
    uint32_t offset;  // of the name's bytes in text, its suffix not stored
    uint16_t length;
    NameKind kind;
    uint32_t hash;
  };
  static const int kSlots = 512;
  int limit;
  std::vector<Entry> entries;
  std::vector<uint8_t> text;
  int16_t slots[kSlots];  // entry numbers, -1 free

  static uint32_t Hash(const uint8_t* name, size_t length, NameKind kind);
  void Place(int number);
};
