// Reads for the decoders that notice the end of the input.
//
// At the end of the file a read transfers nothing and the position stays
// where it was, so a decoding loop that only compares positions would never
// end there. These report whether every byte asked for arrived.
#pragma once

#include <cstdint>

#include "stream/genfile.h"

inline bool ReadInputByte(CGenFile& stream, int& value) {
  int32_t before = stream.GetPosition();
  value = stream.ReadByte();
  return stream.GetPosition() == before + 1;
}

inline bool ReadInputWord(CGenFile& stream, unsigned& value) {
  int32_t before = stream.GetPosition();
  value = stream.ReadWord();
  return stream.GetPosition() == before + 2;
}

// Writes the damage message for a line cut short by the end of the input.
void ReportEndOfInput(CGenFile& stream);
