#include "program/layout.h"

#include "dialect/description.h"

namespace {

uint16_t Word(const uint8_t* bytes, int32_t count, int index) {
  int32_t at = 2 * index;
  uint16_t low = at < count ? bytes[at] : 0;
  uint16_t high = at + 1 < count ? bytes[at + 1] : 0;
  return static_cast<uint16_t>(low | high << 8);
}

ProgramLayout FromWords(uint16_t words[kHeaderWords], int32_t fileLength, Dialect dialect) {
  bool extended = words[0] == kExtendedMarker && Describe(dialect).extendedBanks;
  if (extended) words[0] = 0;
  ProgramLayout layout = ComputeLayout(words, fileLength);
  layout.extended = extended;
  return layout;
}

}  // namespace

ProgramLayout ComputeLayout(const uint16_t words[kHeaderWords], int32_t fileLength) {
  ProgramLayout l{};
  auto u16 = [](unsigned value) { return static_cast<uint16_t>(value); };
  l.lomem = words[0];
  l.delta = u16(words[1] - words[0] - kHeaderSize);
  l.vnt = u16(words[1] - l.delta);
  l.vnte = u16(words[2] - l.delta);
  l.vvt = u16(words[3] - l.delta);
  l.stmtab = u16(words[4] - l.delta);
  l.stmcur = u16(words[5] - l.delta);
  l.starp = u16(words[6] - l.delta);
  l.vntl = u16(l.vnte - l.vnt + 1);
  l.vvte = u16(l.stmtab - 1);
  l.vvtl = u16(l.stmtab - l.vvt);
  l.nv = u16(l.vvtl >> 3);
  l.codeLength = u16(l.stmcur - l.stmtab);
  l.immediateLength = u16(l.starp - l.stmcur);
  l.fileLength = fileLength;
  l.fileLengthDifference =
      static_cast<int32_t>(static_cast<uint32_t>(fileLength) - static_cast<uint32_t>(l.starp));
  return l;
}

ProgramLayout ReadLayout(CGenFile& stream, int32_t fileLength, Dialect dialect) {
  uint16_t words[kHeaderWords];
  for (uint16_t& word : words) word = stream.ReadWord();
  return FromWords(words, fileLength, dialect);
}

ProgramLayout LayoutOfBytes(const uint8_t* bytes, int32_t count, Dialect dialect) {
  uint16_t words[kHeaderWords];
  for (int i = 0; i < kHeaderWords; ++i) words[i] = Word(bytes, count, i);
  return FromWords(words, count, dialect);
}

bool VariableTableAddsUp(const ProgramLayout& layout) {
  return static_cast<unsigned>(layout.nv) * kValueEntrySize == layout.vvtl;
}

bool FileHoldsProgram(const ProgramLayout& layout) { return layout.fileLengthDifference >= 0; }

bool LooksLikeProgram(const uint8_t* bytes, int32_t count) {
  if (count < kHeaderSize) return false;
  uint16_t w[kHeaderWords];
  for (int i = 0; i < kHeaderWords; ++i) w[i] = Word(bytes, count, i);
  const uint16_t lomem = w[0], vnt = w[1], vnte = w[2], vvt = w[3], stmtab = w[4], stmcur = w[5],
                 starp = w[6];
  return (lomem == 0 || lomem == kExtendedMarker) && vnt <= vnte && vnte < vvt && vvt <= stmtab &&
         stmtab <= stmcur && stmcur <= starp;
}
