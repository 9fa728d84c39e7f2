// The variable value table, NV entries from VVT' (layout.h), one a
// variable:
//
//   +0  1  type byte
//   +1  1  variable number: its entry in the name table (name_table.h)
//   +2  6  value, as the type says: a BCD number, three little-endian
//          words, or six raw bytes
//
// The three words are the offset into the string and array area, then an
// array's two dimensions, or a string's length and its dimensioned length.
// A type byte no row has is read as six raw bytes; nothing here refuses
// one, it is the reader's to report. Every entry, whatever its type, takes
// its 8 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "stream/genfile.h"

const int kValueEntrySize = 8;
const int kValueBytes = 6;

// What a variable of the type is.
enum class ValueKind : uint8_t { kNumber, kArray, kString, kStringArray, kLabel, kProcedure, kUnknown };

// How the six value bytes read.
enum class ValueForm : uint8_t { kNumber, kArrayWords, kStringWords, kRawBytes };

struct ValueType {
  int type;           // the type byte; -1 for the row of a byte no row has
  const char* label;  // eight characters, as the table's dump names the type
  ValueKind kind;
  ValueForm form;
  // What the name table's name of the type ends with ("(" for an array,
  // "$" for a string), which the code listing's name drops or makes sure
  // of; 0 where the type says nothing of it.
  char nameEnd;
};

// The row of a type byte; for one no row has, the row of kind kUnknown.
const ValueType& ValueTypeOf(int type);
// The type a variable of the kind has in a program never run: SAVE before
// RUN writes arrays and strings not yet dimensioned, labels not yet passed.
uint8_t UnrunType(ValueKind kind);

// One entry as read: the value in the field of its type's form.
struct ValueEntry {
  int type;
  int number;
  const ValueType* row;
  double value;              // kNumber
  uint16_t words[3];         // kArrayWords, kStringWords
  uint8_t raw[kValueBytes];  // kRawBytes
};

// Reads the entry at the stream's position, in the order the bytes stand:
// the type byte, the number byte, then the value as its type's form reads
// (ReadBcd, three ReadWord or six ReadByte).
ValueEntry ReadValueEntry(CGenFile& stream);
// The same without the value, which is passed over: the type byte, the
// number byte and the row, for a look at what the table holds.
ValueEntry ReadValueHead(CGenFile& stream);

// Appends the entry of a program never run: type, number, six zero bytes.
void AppendValueEntry(std::vector<uint8_t>* table, uint8_t type, uint8_t number);
