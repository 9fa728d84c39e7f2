// The variable name table, VNTL bytes from VNT' (layout.h): the names of
// variables 0, 1, 2, ... one after another, the last byte of each with
// bit 7 set, its end mark. An array's name ends with "(", a string's with
// "$" (value_table.h). A byte that belongs to no name, normally a single
// 0, closes the table.
//
// As it is read: a name ends at its end mark, and its text at its first
// zero byte (the bytes after that, up to the mark, are lost). A name that
// has not ended within kMaxTableName bytes is too long: its first
// kMaxTableName + 1 bytes, marked or not, make an empty name, and the
// next name starts after them. The bytes after the last end mark, those of
// a name without one, are no name. Nothing here refuses a table: an empty
// name is the reader's to replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "stream/genfile.h"

const size_t kMaxTableName = 254;
const uint8_t kNameEndMark = 0x80;
// Holds a name as CNameTableReader::Next gives it, its closing 0 included.
const size_t kNameRoom = kMaxTableName + 2;

// The names of a table's bytes, one at a time.
class CNameTableReader {
 public:
  CNameTableReader(const uint8_t* bytes, size_t length) : at(bytes), end(bytes + length) {}

  // The next name into `name` (kNameRoom bytes): its bytes, the end mark
  // cleared, and a 0 after them; empty for a name too long. False when no
  // name is left.
  bool Next(char* name) {
    if (at >= end) return false;
    const size_t left = static_cast<size_t>(end - at);
    const uint8_t* stop = at + (left < kMaxTableName ? left : kMaxTableName);
    const uint8_t* mark = at;
    // Eight bytes at a time while none has the end mark: names run long.
    for (uint64_t eight; mark + sizeof eight <= stop; mark += sizeof eight) {
      memcpy(&eight, mark, sizeof eight);
      if (eight & 0x8080808080808080) break;
    }
    while (mark < stop && !(*mark & kNameEndMark)) ++mark;
    size_t received;
    if (mark < stop) {
      received = static_cast<size_t>(mark - at) + 1;
      memcpy(name, at, received);
      name[received - 1] = static_cast<char>(at[received - 1] & ~kNameEndMark);
    } else if (left > kMaxTableName) {
      received = kMaxTableName + 1;
      name[0] = '\0';
    } else {
      at = end;
      return false;
    }
    at += received;
    name[received] = '\0';
    return true;
  }

 private:
  const uint8_t* at;
  const uint8_t* end;
};

// The table's `length` bytes from `start`, read as the stream's reads give
// them (a byte past the end of the input reads as 0), the stream left
// after them: the stream's own bytes where it holds them in memory,
// otherwise a copy kept in `copy`. Null when the copy cannot be had.
const uint8_t* NameTableBytes(CGenFile& stream, uint16_t start, uint16_t length,
                              std::unique_ptr<uint8_t[]>& copy);

// Appends a name of `length` bytes and, when not 0, `suffix` ("$", "("),
// its last byte end-marked. A name has at least one byte.
void AppendTableName(std::vector<uint8_t>* table, const uint8_t* text, size_t length, char suffix = 0);
// The byte that closes the table.
void CloseNameTable(std::vector<uint8_t>* table);
