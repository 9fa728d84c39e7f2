// A whole file made by the writers of program/ and read back by its
// readers, as the tokenizer writes one and the lister reads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program/layout.h"
#include "program/lines.h"
#include "program/name_table.h"
#include "program/ranges.h"
#include "program/saved.h"
#include "program/value_table.h"
#include "stream/memfile.h"
#include "support/program_builder.h"

using namespace fixture;

namespace {

Bytes OneLine(unsigned number, const Bytes& tokens) {
  LineBuilder line;
  line.BeginLine(number);
  const size_t endAt = line.BeginStatement();
  for (uint8_t byte : tokens) line.Put(byte);
  line.EndStatement(endAt);
  EXPECT_TRUE(line.EndLine());
  return Bytes(line.bytes, line.bytes + line.used);
}

TEST(SavedFile, WhatTheWritersWriteTheReadersReadBack) {
  SavedParts parts;
  const std::string names[] = {"N", "A", "S"};
  const ValueKind kinds[] = {ValueKind::kNumber, ValueKind::kArray, ValueKind::kString};
  for (int i = 0; i < 3; ++i) {
    const uint8_t type = UnrunType(kinds[i]);
    AppendTableName(&parts.names, reinterpret_cast<const uint8_t*>(names[i].data()), names[i].size(),
                    ValueTypeOf(type).nameEnd);
    AppendValueEntry(&parts.values, type, static_cast<uint8_t>(i));
  }
  CloseNameTable(&parts.names);
  const Bytes first = OneLine(10, Bytes{kPrint} + Var(0) + Op(kEol));
  const Bytes second = OneLine(20, Bytes{kEnd} + Op(kEol));
  parts.code = first + second;
  parts.immediate = OneLine(kHiddenLine, Bytes{kSave} + Str("D:X") + Op(kEol));
  std::vector<uint8_t> file;
  ASSERT_TRUE(SavedProgram(parts, &file));

  CMemFile stream;
  ASSERT_TRUE(stream.OpenBytes(file.data(), file.size()));
  ProgramLayout l = ReadLayout(stream, stream.GetLength(), AtariBasic);
  ASSERT_TRUE(LayoutAddsUp(l));
  EXPECT_FALSE(l.extended);
  // N, A(, S$ and the closing byte; three entries.
  EXPECT_EQ(l.vnt, 14);
  EXPECT_EQ(l.vntl, 1 + 2 + 2 + 1);
  EXPECT_EQ(l.nv, 3);
  EXPECT_EQ(l.fileLengthDifference, 0);

  std::unique_ptr<uint8_t[]> copy;
  const uint8_t* table = NameTableBytes(stream, l.vnt, l.vntl, copy);
  ASSERT_NE(table, nullptr);
  CNameTableReader reader(table, l.vntl);
  std::vector<std::string> read;
  char name[kNameRoom];
  while (reader.Next(name)) read.push_back(name);
  EXPECT_EQ(read, (std::vector<std::string>{"N", "A(", "S$"}));

  stream.Seek(l.vvt, 0);
  for (int i = 0; i < 3; ++i) {
    ValueEntry e = ReadValueEntry(stream);
    EXPECT_EQ(e.row->kind, kinds[i]) << i;
    EXPECT_EQ(e.number, i);
  }
  EXPECT_EQ(stream.GetPosition(), l.stmtab);

  // The lines, each in its range, one after another.
  const CodeRange main = MainCode(l, false);
  const uint8_t* line = file.data() + main.from;
  EXPECT_EQ(LineNumberOf(line), 10u);
  EXPECT_TRUE(LineWithin(main.from, main.from + LineLengthOf(line), main.to));
  line += LineLengthOf(line);
  EXPECT_EQ(LineNumberOf(line), 20u);
  EXPECT_EQ(line + LineLengthOf(line), file.data() + main.to);
  const CodeRange immediate = ImmediateCode(l, false);
  EXPECT_EQ(LineNumberOf(file.data() + immediate.from), kHiddenLine);
  EXPECT_EQ(immediate.to, static_cast<int32_t>(file.size()));
}

}  // namespace
