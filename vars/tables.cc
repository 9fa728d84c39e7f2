#include "vars/tables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "program/name_table.h"
#include "program/value_table.h"
#include "vars/name_set.h"
#include "vars/names.h"

namespace {

char* CopyName(const char* name) {
  size_t length = strlen(name);
  char* copy = new (std::nothrow) char[length + 1];
  if (copy) memcpy(copy, name, length + 1);
  return copy;
}

bool Printable(const char* name) {
  // Over the counted length, without a branch a character: names run to
  // 254 characters.
  const unsigned char* c = reinterpret_cast<const unsigned char*>(name);
  size_t length = strlen(name);
  unsigned char outside = 0;
  for (size_t i = 0; i < length; ++i) outside |= static_cast<unsigned char>(c[i] - 0x20) > 0x7E - 0x20;
  return !outside;
}

// The names stored so far, those of labels apart where the dialect has
// them so.
struct StoredNames {
  CNameSet variables;
  CNameSet labels;
  std::vector<bool> isLabel;  // by variable number; empty where labels are not apart

  CNameSet& For(int number) {
    return static_cast<size_t>(number) < isLabel.size() && isLabel[static_cast<size_t>(number)] ? labels
                                                                                                : variables;
  }
};

// Stores one complete name as the next entry; 0 when out of memory.
int StoreName(const char* text, StoredNames& sets, const VariableSinks& sinks) {
  CChunkedList& names = sinks.names;
  int number = names.Count();
  CNameSet& stored = sets.For(number);
  // Made only when needed: most names are kept.
  char replacement[kNameBufferSize];
  auto replace = [&]() {
    snprintf(replacement, sizeof replacement, "VAR%d", number);
    return replacement;
  };

  const char* name = text;
  if (*name == '\0') {
    name = replace();
  } else {
    if (!Printable(name)) name = replace();
    if (stored.Contains(name, strlen(name))) {
      if (sinks.findings) sinks.findings->RepeatedName(number, name);
      CListing& out = sinks.listing;
      out.Text("Dupped varname: ");
      out.ProgramText(name);
      out.Byte('\n');
      name = replace();
    }
  }

  char* copy = CopyName(name);
  if (!copy) {
    sinks.messages.Tell("Not enough memory!\n");
    return 0;
  }
  if (!names.Add(copy)) {
    delete[] copy;
    return 1;
  }
  if (!stored.Add(copy, strlen(copy))) {
    sinks.messages.Tell("Not enough memory!\n");
    return 0;
  }
  return 1;
}

// Stores the names of the table's bytes, one after another.
int SplitNames(const uint8_t* bytes, size_t length, StoredNames& stored, const VariableSinks& sinks) {
  CNameTableReader table(bytes, length);
  char name[kNameRoom];
  while (table.Next(name)) {
    if (!StoreName(name, stored, sinks)) return 0;
  }
  return 1;
}

int ReadNames(CGenFile& stream, uint16_t vntStart, uint16_t vntLength, StoredNames& stored,
              const VariableSinks& sinks) {
  std::unique_ptr<uint8_t[]> copy;
  const uint8_t* bytes = NameTableBytes(stream, vntStart, vntLength, copy);
  if (!bytes) {
    sinks.messages.Tell("Not enough memory!\n");
    return 0;
  }
  return SplitNames(bytes, vntLength, stored, sinks);
}

// Which variable numbers the value table gives a label's or a procedure's
// type (Turbo Basic's, set up or not).
std::vector<bool> LabelNumbers(CGenFile& stream, uint16_t vvtStart, uint16_t variableCount) {
  std::vector<bool> labels(256, false);
  stream.Seek(vvtStart, 0);
  for (unsigned j = 0; j < variableCount; ++j) {
    const ValueEntry e = ReadValueHead(stream);
    const bool label = e.row->kind == ValueKind::kLabel || e.row->kind == ValueKind::kProcedure;
    if (label && e.number >= 0 && e.number < 256) labels[static_cast<size_t>(e.number)] = true;
  }
  return labels;
}

// The dump's text of the entry's value; `details` holds 64 bytes.
void DetailsText(const ValueEntry& e, char* details, size_t size) {
  size_t used = 0;
  auto append = [&](const char* format, auto value) {
    int n = snprintf(details + used, size - used, format, value);
    if (n > 0) used += static_cast<size_t>(n) < size - used ? static_cast<size_t>(n) : size - used - 1;
  };
  details[0] = '\0';
  switch (e.row->form) {
    case ValueForm::kNumber:
      append("%.10g", e.value);
      break;
    case ValueForm::kArrayWords:
      append("SPoff: %04X ", unsigned{e.words[0]});
      append("Dim1: %u ", unsigned{e.words[1]});
      append("Dim2: %u ", unsigned{e.words[2]});
      break;
    case ValueForm::kStringWords:
      append("SPoff: %04X ", unsigned{e.words[0]});
      append("Len: %u ", unsigned{e.words[1]});
      append("Dim: %u ", unsigned{e.words[2]});
      break;
    case ValueForm::kRawBytes:
      for (uint8_t byte : e.raw) append("%02X ", unsigned{byte});
      break;
  }
}

// Arrays drop a trailing "(" and strings get a "$", in the buffer and in the
// stored entry; 0 when out of memory.
int AdjustName(const ValueType& type, int number, char* name, const VariableSinks& sinks) {
  size_t length = strlen(name);
  if (type.nameEnd == '(') {
    if (length == 0 || name[length - 1] != '(') return 1;
    name[length - 1] = '\0';
  } else if (type.nameEnd == '$') {
    if (length > 0 && name[length - 1] == '$') return 1;
    if (length + 1 >= kNameBufferSize) return 1;  // cannot happen: stored names are shorter
    name[length] = '$';
    name[length + 1] = '\0';
  } else {
    return 1;
  }
  char* copy = CopyName(name);
  if (!copy) {
    sinks.messages.Tell("Not enough memory!\n");
    return 0;
  }
  CChunkedList& names = sinks.names;
  delete[] static_cast<char*>(names.Get(number));
  // A number without an entry keeps looking up as VAR<number>.
  if (!names.Set(number, copy)) delete[] copy;
  return 1;
}

}  // namespace

int ReadVariables(CGenFile& stream, uint16_t vntStart, uint16_t vntLength, uint16_t vvtStart,
                  uint16_t variableCount, const VariableSinks& sinks) {
  StoredNames stored;
  if (sinks.labelsApart) stored.isLabel = LabelNumbers(stream, vvtStart, variableCount);
  if (!ReadNames(stream, vntStart, vntLength, stored, sinks)) return 0;

  CListing& out = sinks.listing;
  if (sinks.fullOutput) out.Text("Variable table:\n");
  stream.Seek(vvtStart, 0);
  for (unsigned j = 0; j < variableCount; ++j) {
    const int32_t at = stream.GetPosition();
    const ValueEntry e = ReadValueEntry(stream);
    if (e.row->kind == ValueKind::kUnknown) {
      sinks.messages.NoteDamage(DamageKind::kVariableType, at, "Unknown variable type %02X",
                                static_cast<unsigned>(e.type));
    }
    char details[64];
    if (sinks.fullOutput) DetailsText(e, details, sizeof details);
    char name[kNameBufferSize];
    LookupVariableName(sinks.names, name, e.number);
    if (!AdjustName(*e.row, e.number, name, sinks)) return 0;
    if (sinks.findings) sinks.findings->Variable(j, e.number, e.type, name);
    if (sinks.fullOutput) {
      out.Printf("%04X %s (%02X) %02X: %s ", j + 1, e.row->label, static_cast<unsigned>(e.type),
                 static_cast<unsigned>(e.number), details);
      out.ProgramText(name);
      out.Byte('\n');
    }
  }
  if (sinks.fullOutput) out.Text("\n");
  return 1;
}
