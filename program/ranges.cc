#include "program/ranges.h"

namespace {

// How much of a table of `count` items of `size` bytes from `start` the
// file holds.
unsigned HeldInFile(int32_t start, unsigned count, unsigned size, int32_t fileLength) {
  if (start >= fileLength) return 0;
  uint32_t room = static_cast<uint32_t>(fileLength - start) / size;
  return room < count ? room : count;
}

}  // namespace

int32_t RangeStart(int32_t from, int32_t to, int32_t fileLength, bool salvage) {
  if (!salvage || from >= to || fileLength < 0 || from <= fileLength) return from;
  return fileLength;
}

CodeRange MainCode(const ProgramLayout& l, bool salvage) {
  return {RangeStart(l.stmtab, l.stmcur, l.fileLength, salvage), l.stmcur};
}

CodeRange ImmediateCode(const ProgramLayout& l, bool salvage) {
  return {RangeStart(l.stmcur, l.starp, l.fileLength, salvage), l.starp};
}

TableExtent VariableTables(const ProgramLayout& l, bool salvage) {
  unsigned names = l.vntl, variables = l.nv;
  if (salvage && l.fileLength >= 0) {
    names = HeldInFile(l.vnt, l.vntl, 1, l.fileLength);
    variables = HeldInFile(l.vvt, l.nv, kValueEntrySize, l.fileLength);
  }
  return {static_cast<uint16_t>(names), static_cast<uint16_t>(variables), names < l.vntl || variables < l.nv};
}
