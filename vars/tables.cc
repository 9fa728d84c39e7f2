#include "vars/tables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "number/bcd.h"
#include "vars/name_set.h"
#include "vars/names.h"

namespace {

const size_t kMaxTableName = 254;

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

// Stores one complete name as the next entry; 0 when out of memory.
int StoreName(const char* text, CNameSet& stored, const VariableSinks& sinks) {
  CChunkedList& names = sinks.names;
  int number = names.Count();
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

// Splits the table's bytes into names, a name at a time: each ends at the
// byte with bit 7 set, within kMaxTableName bytes.
int SplitNames(const unsigned char* bytes, size_t length, CNameSet& stored, const VariableSinks& sinks) {
  char name[kMaxTableName + 2];
  const unsigned char* end = bytes + length;
  while (bytes < end) {
    // A name ends at the byte with bit 7 set, within kMaxTableName bytes;
    // one byte more, whatever it is, makes it too long.
    size_t left = static_cast<size_t>(end - bytes);
    const unsigned char* stop = bytes + (left < kMaxTableName ? left : kMaxTableName);
    const unsigned char* mark = bytes;
    // Eight bytes at a time while none has bit 7 set; names run long.
    for (uint64_t eight; mark + sizeof eight <= stop; mark += sizeof eight) {
      memcpy(&eight, mark, sizeof eight);
      if (eight & 0x8080808080808080) break;
    }
    while (mark < stop && !(*mark & 0x80)) ++mark;
    size_t received;
    if (mark < stop) {
      received = static_cast<size_t>(mark - bytes) + 1;
      memcpy(name, bytes, received);
      name[received - 1] &= 0x7F;
    } else if (left > kMaxTableName) {
      received = kMaxTableName + 1;  // stored empty, which makes it VAR<number>
      name[0] = '\0';
    } else {
      return 1;  // an unfinished name, normally the closing byte, is dropped
    }
    bytes += received;
    name[received] = '\0';  // the text ends at its first zero byte anyway
    if (!StoreName(name, stored, sinks)) return 0;
  }
  return 1;
}

// The table's bytes straight from an input held in memory; otherwise read
// one by one, a byte past the end of the input reading as 0.
int ReadNames(CGenFile& stream, uint16_t vntStart, uint16_t vntLength, const VariableSinks& sinks) {
  stream.Seek(vntStart, 0);
  CNameSet stored;
  int32_t held = 0;
  const unsigned char* bytes = stream.HeldBytes(held);
  if (bytes && vntStart + vntLength <= held) {
    // Where the byte reads would have left it.
    stream.Seek(vntStart + vntLength, 0);
    return SplitNames(bytes + vntStart, vntLength, stored, sinks);
  }
  std::unique_ptr<unsigned char[]> table(new (std::nothrow) unsigned char[vntLength + 1]);
  if (!table) {
    sinks.messages.Tell("Not enough memory!\n");
    return 0;
  }
  for (unsigned i = 0; i < vntLength; ++i) table[i] = static_cast<unsigned char>(stream.ReadByte());
  return SplitNames(table.get(), vntLength, stored, sinks);
}

struct TypeRow {
  int type;
  const char* label;
  enum { kNumber, kArrayWords, kStringWords, kRawBytes } value;
};

const TypeRow kTypes[] = {
    {0x00, "SCALAR  ", TypeRow::kNumber},
    {0x40, "ARRAYu  ", TypeRow::kArrayWords},
    {0x41, "ARRAY   ", TypeRow::kArrayWords},
    {0x80, "STRINGu ", TypeRow::kStringWords},
    {0x81, "STRING  ", TypeRow::kStringWords},
    {0x90, "STRINGAu", TypeRow::kArrayWords},
    {0x91, "STRINGA ", TypeRow::kArrayWords},
    // Turbo Basic procedures and labels that the program has not run through yet.
    {0xC0, "LABELu  ", TypeRow::kRawBytes},
    {0xC1, "PROC    ", TypeRow::kRawBytes},
    {0xC2, "LABEL   ", TypeRow::kRawBytes},
};

const TypeRow kUnknownType = {-1, "UNKNOWN ", TypeRow::kRawBytes};

const TypeRow& RowOf(int type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return row;
  }
  return kUnknownType;
}

// Reads the six value bytes and, when `describe` is set, describes them;
// `details` holds 64 bytes.
void ReadDetails(CGenFile& stream, const TypeRow& row, char* details, size_t size, bool describe) {
  size_t used = 0;
  auto append = [&](const char* format, auto value) {
    if (!describe) return;
    int n = snprintf(details + used, size - used, format, value);
    if (n > 0) used += static_cast<size_t>(n) < size - used ? static_cast<size_t>(n) : size - used - 1;
  };
  details[0] = '\0';
  switch (row.value) {
    case TypeRow::kNumber:
      append("%.10g", ReadBcd(stream));
      break;
    case TypeRow::kArrayWords:
      append("SPoff: %04X ", static_cast<unsigned>(stream.ReadWord()));
      append("Dim1: %u ", static_cast<unsigned>(stream.ReadWord()));
      append("Dim2: %u ", static_cast<unsigned>(stream.ReadWord()));
      break;
    case TypeRow::kStringWords:
      append("SPoff: %04X ", static_cast<unsigned>(stream.ReadWord()));
      append("Len: %u ", static_cast<unsigned>(stream.ReadWord()));
      append("Dim: %u ", static_cast<unsigned>(stream.ReadWord()));
      break;
    case TypeRow::kRawBytes:
      for (int i = 0; i < 6; ++i) append("%02X ", static_cast<unsigned>(stream.ReadByte()));
      break;
  }
}

// Arrays drop a trailing "(" and strings get a "$", in the buffer and in the
// stored entry; 0 when out of memory.
int AdjustName(int type, int number, char* name, const VariableSinks& sinks) {
  size_t length = strlen(name);
  if (type == 0x40 || type == 0x41) {
    if (length == 0 || name[length - 1] != '(') return 1;
    name[length - 1] = '\0';
  } else if (type == 0x80 || type == 0x81) {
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
  if (!ReadNames(stream, vntStart, vntLength, sinks)) return 0;

  CListing& out = sinks.listing;
  if (sinks.fullOutput) out.Text("Variable table:\n");
  stream.Seek(vvtStart, 0);
  for (unsigned j = 0; j < variableCount; ++j) {
    const int32_t at = stream.GetPosition();
    int type = stream.ReadByte();
    int number = stream.ReadByte();
    const TypeRow& row = RowOf(type);
    if (row.type < 0) {
      sinks.messages.NoteDamage(DamageKind::kVariableType, at, "Unknown variable type %02X",
                                static_cast<unsigned>(type));
    }
    char details[64];
    ReadDetails(stream, row, details, sizeof details, sinks.fullOutput);
    char name[kNameBufferSize];
    LookupVariableName(sinks.names, name, number);
    if (!AdjustName(type, number, name, sinks)) return 0;
    if (sinks.findings) sinks.findings->Variable(j, number, type, name);
    if (sinks.fullOutput) {
      out.Printf("%04X %s (%02X) %02X: %s ", j + 1, row.label, static_cast<unsigned>(type),
                 static_cast<unsigned>(number), details);
      out.ProgramText(name);
      out.Byte('\n');
    }
  }
  if (sinks.fullOutput) out.Text("\n");
  return 1;
}
