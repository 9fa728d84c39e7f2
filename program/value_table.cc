#include "program/value_table.h"

#include "number/bcd.h"

namespace {

// The first row of each kind is the type of a variable never run.
const ValueType kTypes[] = {
    {0x00, "SCALAR  ", ValueKind::kNumber, ValueForm::kNumber, 0},
    {0x40, "ARRAYu  ", ValueKind::kArray, ValueForm::kArrayWords, '('},
    {0x41, "ARRAY   ", ValueKind::kArray, ValueForm::kArrayWords, '('},
    {0x80, "STRINGu ", ValueKind::kString, ValueForm::kStringWords, '$'},
    {0x81, "STRING  ", ValueKind::kString, ValueForm::kStringWords, '$'},
    // BASIC XE's string arrays.
    {0x90, "STRINGAu", ValueKind::kStringArray, ValueForm::kArrayWords, 0},
    {0x91, "STRINGA ", ValueKind::kStringArray, ValueForm::kArrayWords, 0},
    // Turbo Basic's labels and procedures; 0xC0: one the program has not
    // run through yet.
    {0xC0, "LABELu  ", ValueKind::kLabel, ValueForm::kRawBytes, 0},
    {0xC1, "PROC    ", ValueKind::kProcedure, ValueForm::kRawBytes, 0},
    {0xC2, "LABEL   ", ValueKind::kLabel, ValueForm::kRawBytes, 0},
};

const ValueType kUnknownType = {-1, "UNKNOWN ", ValueKind::kUnknown, ValueForm::kRawBytes, 0};

}  // namespace

const ValueType& ValueTypeOf(int type) {
  for (const ValueType& row : kTypes) {
    if (row.type == type) return row;
  }
  return kUnknownType;
}

uint8_t UnrunType(ValueKind kind) {
  for (const ValueType& row : kTypes) {
    if (row.kind == kind) return static_cast<uint8_t>(row.type);
  }
  return 0;
}

ValueEntry ReadValueEntry(CGenFile& stream) {
  ValueEntry e{};
  e.type = stream.ReadByte();
  e.number = stream.ReadByte();
  e.row = &ValueTypeOf(e.type);
  switch (e.row->form) {
    case ValueForm::kNumber:
      e.value = ReadBcd(stream);
      break;
    case ValueForm::kArrayWords:
    case ValueForm::kStringWords:
      for (uint16_t& word : e.words) word = stream.ReadWord();
      break;
    case ValueForm::kRawBytes:
      for (uint8_t& byte : e.raw) byte = static_cast<uint8_t>(stream.ReadByte());
      break;
  }
  return e;
}

ValueEntry ReadValueHead(CGenFile& stream) {
  ValueEntry e{};
  e.type = stream.ReadByte();
  e.number = stream.ReadByte();
  e.row = &ValueTypeOf(e.type);
  stream.Skip(kValueBytes);
  return e;
}

void AppendValueEntry(std::vector<uint8_t>* table, uint8_t type, uint8_t number) {
  const uint8_t entry[kValueEntrySize] = {type, number};
  table->insert(table->end(), entry, entry + kValueEntrySize);
}
