#include "program/name_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "stream/memfile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every name the reader gives, as its text up to the first zero byte.
std::vector<std::string> Names(const Bytes& table) {
  CNameTableReader reader(table.data(), table.size());
  std::vector<std::string> names;
  char name[kNameRoom];
  while (reader.Next(name)) names.push_back(name);
  return names;
}

Bytes Printable(size_t count) {
  Bytes bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>('A' + i % 26));
  return bytes;
}

Bytes Marked(Bytes bytes) {
  bytes.back() |= 0x80;
  return bytes;
}

TEST(NameTable, WhatTheWriterWritesReadsBack) {
  Bytes table;
  AppendTableName(&table, reinterpret_cast<const uint8_t*>("A"), 1, '(');
  AppendTableName(&table, reinterpret_cast<const uint8_t*>("B"), 1, '$');
  AppendTableName(&table, reinterpret_cast<const uint8_t*>("COUNT"), 5);
  CloseNameTable(&table);
  // A( and B$ end with "(" and "$" marked, COUNT with its T; then the 0.
  EXPECT_EQ(table, (Bytes{0x41, 0xA8, 0x42, 0xA4, 'C', 'O', 'U', 'N', 'T' | 0x80, 0x00}));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"A(", "B$", "COUNT"}));
}

TEST(NameTable, DamagedTablesAsTheReaderTakesThem) {
  struct Case {
    const char* what;
    Bytes table;
    std::vector<std::string> names;
  };
  const Bytes letters = Printable(300);
  const std::string text(letters.begin(), letters.end());
  const Case cases[] = {
      {"an empty table", {}, {}},
      {"the closing byte alone", {0x00}, {}},
      {"a lone end mark is an empty name", {0x80}, {""}},
      {"the text ends at its first zero byte", {0x41, 0x00, 0xC2}, {"A"}},
      {"an end-marked zero", {0x41, 0x80, 0x42 | 0x80}, {"A", "B"}},
      {"a name without its mark is dropped", {0xC1, 0x42, 0x43}, {"A"}},
      {"254 bytes are a name", Marked(Printable(254)), {text.substr(0, 254)}},
      {"255 bytes are too long, marked", Marked(Printable(255)), {""}},
      {"255 bytes are too long, not marked", Printable(255), {""}},
      // The first 255 bytes make an empty name, the last 45 the next one.
      {"after 255 bytes the next name starts", Marked(Printable(300)), {"", text.substr(255)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.table), c.names) << c.what;
}

TEST(NameTable, TheMarkIsFoundWhereverItStands) {
  // Names of every length up to 40 one after another, so that each mark
  // falls at a different place of the eight bytes read at a time.
  Bytes table;
  std::vector<std::string> expected;
  for (size_t length = 1; length <= 40; ++length) {
    Bytes name = Printable(length);
    expected.emplace_back(name.begin(), name.end());
    AppendTableName(&table, name.data(), name.size());
  }
  CloseNameTable(&table);
  EXPECT_EQ(Names(table), expected);
}

// A stream that holds nothing in memory: every byte comes through Read.
class ReadOnlyStream : public CGenFile {
 public:
  explicit ReadOnlyStream(Bytes bytes) : data(std::move(bytes)) {}
  int Read(void* buffer, int count, int* transferred) override {
    int n = std::max(0, std::min(count, static_cast<int>(data.size()) - position));
    if (n > 0) memcpy(buffer, data.data() + position, static_cast<size_t>(n));
    position += n;
    if (transferred) *transferred = n;
    return 1;
  }
  int Write(const void*, int, int* transferred) override {
    if (transferred) *transferred = 0;
    return 0;
  }
  int Seek(int32_t offset, int origin) override {
    position = origin == 0 ? offset : position + offset;
    return 1;
  }
  void Close() override {}

 private:
  Bytes data;
};

TEST(NameTable, ItsBytesFromAnyStreamAlike) {
  // The table at 3, running one byte past the end of the input.
  const Bytes file = {9, 9, 9, 0x41, 0xA8, 0x42};
  const Bytes expected = {0x41, 0xA8, 0x42, 0x00};
  CMemFile held;
  ASSERT_TRUE(held.OpenBytes(file.data(), file.size()));
  ReadOnlyStream unheld(file);
  for (CGenFile* stream : {static_cast<CGenFile*>(&held), static_cast<CGenFile*>(&unheld)}) {
    for (uint16_t length : {uint16_t{3}, uint16_t{4}}) {
      std::unique_ptr<uint8_t[]> copy;
      const uint8_t* bytes = NameTableBytes(*stream, 3, length, copy);
      ASSERT_NE(bytes, nullptr);
      EXPECT_EQ(Bytes(bytes, bytes + length), Bytes(expected.begin(), expected.begin() + length));
      // Where the reads left it: after the table, or where the input ends.
      EXPECT_EQ(stream->GetPosition(), 6) << length;
    }
  }
}

}  // namespace
