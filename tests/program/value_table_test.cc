#include "program/value_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stream/memfile.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ValueTable, EachTypeByteAndWhatItSays) {
  struct Case {
    int type;
    const char* label;
    ValueKind kind;
    ValueForm form;
    char nameEnd;
  };
  const Case cases[] = {
      {0x00, "SCALAR  ", ValueKind::kNumber, ValueForm::kNumber, 0},
      {0x40, "ARRAYu  ", ValueKind::kArray, ValueForm::kArrayWords, '('},
      {0x41, "ARRAY   ", ValueKind::kArray, ValueForm::kArrayWords, '('},
      {0x80, "STRINGu ", ValueKind::kString, ValueForm::kStringWords, '$'},
      {0x81, "STRING  ", ValueKind::kString, ValueForm::kStringWords, '$'},
      {0x90, "STRINGAu", ValueKind::kStringArray, ValueForm::kArrayWords, 0},
      {0x91, "STRINGA ", ValueKind::kStringArray, ValueForm::kArrayWords, 0},
      {0xC0, "LABELu  ", ValueKind::kLabel, ValueForm::kRawBytes, 0},
      {0xC1, "PROC    ", ValueKind::kProcedure, ValueForm::kRawBytes, 0},
      {0xC2, "LABEL   ", ValueKind::kLabel, ValueForm::kRawBytes, 0},
      // Next to the known ones, and far from them.
      {0x01, "UNKNOWN ", ValueKind::kUnknown, ValueForm::kRawBytes, 0},
      {0x42, "UNKNOWN ", ValueKind::kUnknown, ValueForm::kRawBytes, 0},
      {0x82, "UNKNOWN ", ValueKind::kUnknown, ValueForm::kRawBytes, 0},
      {0xFF, "UNKNOWN ", ValueKind::kUnknown, ValueForm::kRawBytes, 0},
  };
  for (const Case& c : cases) {
    const ValueType& row = ValueTypeOf(c.type);
    EXPECT_STREQ(row.label, c.label) << c.type;
    EXPECT_EQ(row.kind, c.kind) << c.type;
    EXPECT_EQ(row.form, c.form) << c.type;
    EXPECT_EQ(row.nameEnd, c.nameEnd) << c.type;
    EXPECT_EQ(std::string(row.label).size(), 8u) << c.type;
  }
}

TEST(ValueTable, EntriesReadInTheirOrderEightBytesEach) {
  const Bytes table = {
      0x00, 0x02, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00,  // the number 1 for variable 2
      0x81, 0x01, 0x10, 0x00, 0x05, 0x00, 0xFF, 0xFF,  // a string: at 0x0010, length 5, dimensioned 65535
      0xC1, 0x03, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,  // a procedure's raw bytes
      0x33, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6,  // a type no row has: raw bytes too
      0x00, 0x05, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55,  // zero: whatever the five bytes after it
  };
  CMemFile stream;
  ASSERT_TRUE(stream.OpenBytes(table.data(), table.size()));

  ValueEntry number = ReadValueEntry(stream);
  EXPECT_EQ(number.type, 0x00);
  EXPECT_EQ(number.number, 2);
  EXPECT_EQ(number.value, 1.0);
  EXPECT_EQ(stream.GetPosition(), 8);

  ValueEntry string = ReadValueEntry(stream);
  EXPECT_EQ(string.row->kind, ValueKind::kString);
  EXPECT_EQ(string.number, 1);
  EXPECT_EQ(string.words[0], 0x0010);
  EXPECT_EQ(string.words[1], 5);
  EXPECT_EQ(string.words[2], 65535);
  EXPECT_EQ(stream.GetPosition(), 16);

  ValueEntry procedure = ReadValueEntry(stream);
  EXPECT_EQ(procedure.row->kind, ValueKind::kProcedure);
  EXPECT_EQ(Bytes(procedure.raw, procedure.raw + kValueBytes), Bytes({1, 2, 3, 4, 5, 6}));

  ValueEntry unknown = ReadValueEntry(stream);
  EXPECT_EQ(unknown.type, 0x33);
  EXPECT_EQ(unknown.row->kind, ValueKind::kUnknown);
  EXPECT_EQ(Bytes(unknown.raw, unknown.raw + kValueBytes), Bytes({0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
  EXPECT_EQ(stream.GetPosition(), 32);

  ValueEntry zero = ReadValueEntry(stream);
  EXPECT_EQ(zero.value, 0.0);
  EXPECT_EQ(stream.GetPosition(), 40);
}

TEST(ValueTable, WhatTheWriterWritesReadsBack) {
  struct Case {
    ValueKind kind;
    uint8_t type;  // before RUN
  };
  const Case cases[] = {
      {ValueKind::kNumber, 0x00},      {ValueKind::kArray, 0x40}, {ValueKind::kString, 0x80},
      {ValueKind::kStringArray, 0x90}, {ValueKind::kLabel, 0xC0}, {ValueKind::kProcedure, 0xC1},
  };
  Bytes table;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(UnrunType(cases[i].kind), cases[i].type);
    AppendValueEntry(&table, UnrunType(cases[i].kind), static_cast<uint8_t>(i + 7));
  }
  ASSERT_EQ(table.size(), 6u * 8);
  EXPECT_EQ(Bytes(table.begin() + 8, table.begin() + 16), Bytes({0x40, 0x08, 0, 0, 0, 0, 0, 0}));

  CMemFile stream;
  ASSERT_TRUE(stream.OpenBytes(table.data(), table.size()));
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    ValueEntry e = ReadValueEntry(stream);
    EXPECT_EQ(e.row->kind, cases[i].kind);
    EXPECT_EQ(e.number, static_cast<int>(i + 7));
    EXPECT_EQ(e.value, 0.0);
    EXPECT_EQ(e.words[0] | e.words[1] | e.words[2], 0);
  }
  EXPECT_EQ(stream.GetPosition(), 6 * 8);
}

}  // namespace
