// The program header: seven little-endian words at offset 0, pointers into
// the saved memory image that follows from offset 14.
//
//   0 LOMEM   base; 0x00DD marks BASIC XE saved with extended-memory banks
//   2 VNT     variable name table        8 STMTAB  program lines
//   4 VNTE    its last byte             10 STMCUR  immediate-mode line
//   6 VVT     variable value table      12 STARP   first byte after the program
//
// All pointers and lengths are 16-bit and wrap around.
#pragma once

#include <cstdint>

#include "stream/genfile.h"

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
};

// LOMEM of a BASIC XE program saved with its extended-memory banks.
const uint16_t kExtendedMarker = 0x00DD;

// Relocates the seven header words.
ProgramLayout ComputeLayout(const uint16_t words[7], int32_t fileLength);

// The two checks made before any table is read: the value table is a whole
// number of 8-byte entries, and the file is not shorter than STARP'.
bool VariableTableAddsUp(const ProgramLayout& layout);
bool FileHoldsProgram(const ProgramLayout& layout);

// Reads the header from the freshly opened input, whose length was taken
// when it was opened, switches BASIC XE to its extended form on LOMEM
// 0x00DD, writes the summary in full output and checks the table and file
// lengths. 1 on success; 0 after the failed check was reported.
int ReadHeader(CGenFile& file, int32_t fileLength, ProgramLayout& layout);
