#include "stream/genfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "support/program_builder.h"

using fixture::Bytes;
using fixture::Raw;

namespace {

// An in-memory stream that counts its primitive calls, so that the typed
// helpers can be checked on what they ask of the primitives.
class MemoryStream : public CGenFile {
 public:
  explicit MemoryStream(Bytes bytes = {}) : data(std::move(bytes)) {}

  int Read(void* buffer, int count, int* transferred) override {
    ++reads;
    int n = std::min(count, static_cast<int>(data.size()) - at);
    if (n < 0) n = 0;
    if (n > 0) memcpy(buffer, data.data() + at, static_cast<size_t>(n));
    at += n;
    position = at;
    if (transferred) *transferred = n;
    return 1;
  }
  int Write(const void* buffer, int count, int* transferred) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    written.insert(written.end(), bytes, bytes + count);
    if (transferred) *transferred = count;
    return 1;
  }
  int Seek(int32_t offset, int origin) override {
    seeks.emplace_back(offset, origin);
    return 1;
  }
  void Close() override {}

  Bytes data;
  int at = 0;
  int reads = 0;
  Bytes written;
  std::vector<std::pair<int32_t, int>> seeks;
};

TEST(GenFile, TypedReadsTakeTheirBytesInTheirOrder) {
  // High bits set in every byte but the first: a sign-extended byte would
  // spill into the bytes above it.
  const Bytes bytes = Raw({0x01, 0x82, 0xF3, 0x04, 0xFF});
  {
    MemoryStream s(bytes);
    EXPECT_EQ(s.ReadWord(), 0x8201);
    EXPECT_EQ(s.ReadWord(), 0x04F3);
    EXPECT_EQ(s.ReadByte(), 0xFF);
  }
  {
    MemoryStream s(bytes);
    EXPECT_EQ(s.ReadWordBE(), 0x0182);
    EXPECT_EQ(s.ReadWordBE(), 0xF304);
  }
  {
    MemoryStream s(bytes);
    EXPECT_EQ(s.ReadLong(), 0x04F38201u);
    EXPECT_EQ(s.GetPosition(), 4);
  }
}

TEST(GenFile, MultiByteReadsMakeEveryByteReadEvenPastTheEnd) {
  MemoryStream s(Raw({0x7F}));
  EXPECT_EQ(s.ReadLong(), 0x0000007Fu);  // the missing bytes read as 0
  EXPECT_EQ(s.reads, 4);
  EXPECT_EQ(s.ReadWordBE(), 0);
  EXPECT_EQ(s.reads, 6);
  EXPECT_EQ(s.GetPosition(), 1);
}

TEST(GenFile, WritesPutTheirBytesInTheirOrder) {
  MemoryStream s;
  s.WriteByte(0x1AB);  // only the low byte
  s.WriteWord(0x1234);
  s.WriteWordBE(0x1234);
  s.WriteLong(0x89ABCDEFu);
  EXPECT_EQ(s.written, Raw({0xAB, 0x34, 0x12, 0x12, 0x34, 0xEF, 0xCD, 0xAB, 0x89}));
}

TEST(GenFile, SkipSeeksFromTheCurrentPosition) {
  MemoryStream s;
  s.Skip(5);
  s.Skip(-2);
  ASSERT_EQ(s.seeks.size(), 2u);
  EXPECT_EQ(s.seeks[0], std::make_pair(int32_t{5}, 1));
  EXPECT_EQ(s.seeks[1], std::make_pair(int32_t{-2}, 1));
}

}  // namespace
