#include "stream/genfile.h"

int CGenFile::ReadByteThroughRead() {
  unsigned char byte = 0;
  Read(&byte, 1, nullptr);
  return byte;
}

uint16_t CGenFile::ReadWord() {
  unsigned low = ReadByte();
  unsigned high = ReadByte();
  return static_cast<uint16_t>(low | (high << 8));
}

uint16_t CGenFile::ReadWordBE() {
  unsigned high = ReadByte();
  unsigned low = ReadByte();
  return static_cast<uint16_t>(low | (high << 8));
}

uint32_t CGenFile::ReadLong() {
  uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(ReadByte()) << shift;
  return value;
}

void CGenFile::WriteByte(int value) {
  unsigned char byte = static_cast<unsigned char>(value & 0xFF);
  Write(&byte, 1, nullptr);
}

void CGenFile::WriteWord(uint16_t value) {
  WriteByte(value & 0xFF);
  WriteByte(value >> 8);
}

void CGenFile::WriteWordBE(uint16_t value) {
  WriteByte(value >> 8);
  WriteByte(value & 0xFF);
}

void CGenFile::WriteLong(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<int>((value >> shift) & 0xFF));
}
