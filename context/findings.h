// What a run finds, told as it finds it, to a printer that writes it as
// data beside the listing's text (the JSON document). The listing itself
// is written as always; a run without such a printer tells nothing.
#pragma once

#include <cstdint>

// The ranges of lines a program holds.
enum class CodeSection { kMain, kImmediate, kBank };

class CFindings {
 public:
  virtual ~CFindings() {}
  // The lines told from now on are those of this range (`bank` counts the
  // extended-memory banks from 0).
  virtual void Range(CodeSection section, int bank) = 0;
  // A line of a range, starting at `offset` in the program file: its number
  // and where its text lies in the listing's bytes, [textFrom, textTo),
  // without its line end. `whole` is false for the line a damaged range
  // stopped at.
  virtual void Line(int32_t offset, unsigned number, uint64_t textFrom, uint64_t textTo, bool whole) = 0;
  // Row `row` (from 0) of the value table: the variable's number and type
  // byte, and the name its lines show.
  virtual void Variable(unsigned row, int number, int typeByte, const char* name) = 0;
  // Name `number` of the name table repeated an earlier name.
  virtual void RepeatedName(int number, const char* name) = 0;
};
