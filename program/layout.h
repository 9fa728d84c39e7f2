// Module program/: a tokenized program file as SAVE writes it, every byte
// of it described once, for the readers and the writers alike: the header
// (here), the name table (name_table.h), the value table and its type
// bytes (value_table.h), the frame of lines and statements (lines.h), the
// ranges of lines and the extended-memory banks (ranges.h), and the whole
// file as a writer makes it (saved.h). Uses dialect/, number/ and stream/.
//
// The program header: seven little-endian words at offset 0, pointers into
// the saved memory image that follows from offset 14.
//
//   0 LOMEM   base; 0x00DD marks BASIC XE saved with extended-memory banks
//   2 VNT     variable name table        8 STMTAB  program lines
//   4 VNTE    its last byte             10 STMCUR  immediate-mode line
//   6 VVT     variable value table      12 STARP   first byte after the program
//
// Every pointer less VNT - LOMEM - 14 is a file offset. All pointers and
// lengths are 16-bit and wrap around; nothing here refuses a value, the
// checks below say what a reader may rely on. Whether the file has banks
// is the layout's to say (`extended`), not the dialect's: the banks follow
// STARP', and lines numbered kHiddenLine (lines.h) are not listed.
#pragma once

#include <cstdint>

#include "dialect/dialect.h"
#include "program/value_table.h"
#include "stream/genfile.h"

const int kHeaderWords = 7;
const uint16_t kHeaderSize = 2 * kHeaderWords;
// LOMEM of a BASIC XE program saved with its extended-memory banks.
const uint16_t kExtendedMarker = 0x00DD;
// Where SAVE puts the name table in the memory image.
const uint16_t kSavedNameTable = 0x0100;

struct ProgramLayout {
  uint16_t lomem;
  uint16_t delta;
  // Relocated to file offsets.
  uint16_t vnt, vnte, vvt, stmtab, stmcur, starp;
  uint16_t vntl;  // name table length
  uint16_t vvte;  // last byte of the value table
  uint16_t vvtl;  // value table length
  uint16_t nv;    // number of variables
  uint16_t codeLength;
  uint16_t immediateLength;
  int32_t fileLength;
  int32_t fileLengthDifference;  // file length - STARP'; negative when cut short
  // LOMEM 0x00DD read as BASIC XE: banks follow STARP', LOMEM counts as 0.
  bool extended;
};

// The dialect as a listing of the file names it: BasicXEExtended, BASIC XE
// with banks, where the layout has them; `dialect` otherwise.
inline Dialect ListedDialect(Dialect dialect, const ProgramLayout& layout) {
  return layout.extended ? BasicXEExtended : dialect;
}

// Relocates the seven header words.
ProgramLayout ComputeLayout(const uint16_t words[kHeaderWords], int32_t fileLength);

// Reads the seven words from the stream's position. LOMEM 0x00DD marks
// extended-memory banks only for BASIC XE; in any other dialect it is an
// ordinary base: the dialect's description says whether its files may
// have banks.
ProgramLayout ReadLayout(CGenFile& stream, int32_t fileLength, Dialect dialect);
// The same from bytes held in memory; missing header bytes read as 0.
ProgramLayout LayoutOfBytes(const uint8_t* bytes, int32_t count, Dialect dialect);

// The two checks made before any table is read: the value table is a whole
// number of 8-byte entries, and the file is not shorter than STARP'.
bool VariableTableAddsUp(const ProgramLayout& layout);
bool FileHoldsProgram(const ProgramLayout& layout);
inline bool LayoutAddsUp(const ProgramLayout& layout) {
  return VariableTableAddsUp(layout) && FileHoldsProgram(layout);
}

// Whether the words are those of a BASIC program at all, whatever its
// tables hold and wherever its memory image lay: LOMEM 0 (or the
// extended-memory mark) and the pointers in the order SAVE writes them. A
// file that is no program fails this.
bool LooksLikeProgram(const uint8_t* bytes, int32_t count);
