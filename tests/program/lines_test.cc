#include "program/lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/program_builder.h"

using namespace fixture;

namespace {

Bytes Made(const LineBuilder& line) { return Bytes(line.bytes, line.bytes + line.used); }

TEST(LineFrame, WhatTheBuilderMakesReadsBack) {
  // 10 PRINT "HI": the string constant's token, length and text, then the
  // end of the line; the statement and the line both end at offset 10.
  LineBuilder line;
  line.BeginLine(10);
  const size_t endAt = line.BeginStatement();
  line.Put(kPrint);
  for (uint8_t byte : Str("HI")) line.Put(byte);
  line.Put(kEol);
  line.EndStatement(endAt);
  ASSERT_TRUE(line.EndLine());
  EXPECT_EQ(Made(line), (Bytes{0x0A, 0x00, 0x0A, 0x0A, 0x20, 0x0F, 0x02, 0x48, 0x49, 0x16}));
  EXPECT_EQ(LineNumberOf(line.bytes), 10u);
  EXPECT_EQ(LineLengthOf(line.bytes), 10);
}

TEST(LineFrame, EveryStatementEndCountsFromTheLineStart) {
  LineBuilder line;
  line.BeginLine(0x1234);
  size_t first = line.BeginStatement();
  line.Put(kEnd);
  line.Put(kColon);
  line.EndStatement(first);
  size_t second = line.BeginStatement();
  line.Put(kEnd);
  line.Put(kEol);
  line.EndStatement(second);
  ASSERT_TRUE(line.EndLine());
  EXPECT_EQ(Made(line), (Bytes{0x34, 0x12, 0x09, 0x06, 0x15, 0x14, 0x09, 0x15, 0x16}));
  EXPECT_EQ(LineNumberOf(line.bytes), 0x1234u);
}

TEST(LineFrame, ALineEndsWithinItsLongestLength) {
  for (size_t length : {size_t{254}, size_t{255}, size_t{256}, size_t{LineBuilder::kRoom + 10}}) {
    LineBuilder line;
    line.BeginLine(1);
    const size_t endAt = line.BeginStatement();
    while (line.used < length) line.Put(0);
    line.EndStatement(endAt);
    // Past the room the bytes are counted still.
    EXPECT_EQ(line.used, length);
    EXPECT_EQ(line.EndLine(), length <= 255) << length;
    if (length <= 255) {
      EXPECT_EQ(LineLengthOf(line.bytes), static_cast<int>(length));
    }
  }
}

TEST(LineFrame, ChecksAsTheReaderMakesThem) {
  // A line from 0x100 to 0x10A in a range that ends at `limit`.
  EXPECT_TRUE(LineWithin(0x100, 0x10A, 0x10A));  // ends at the limit
  EXPECT_TRUE(LineWithin(0x100, 0x10A, 0x200));
  EXPECT_FALSE(LineWithin(0x100, 0x10B, 0x10A));  // one byte beyond
  EXPECT_FALSE(LineWithin(0x100, 0x0FF, 0x0FF));  // the range ended before the line
  // Compared unsigned: a line end that wrapped below 0 lies far beyond.
  EXPECT_FALSE(LineWithin(0x100, -1, 0x10A));

  // The statement's end byte at 0x103: its token is at 0x104.
  EXPECT_TRUE(StatementHoldsToken(0x104, 0x105));
  EXPECT_FALSE(StatementHoldsToken(0x104, 0x104));  // no byte left for the token
  EXPECT_FALSE(StatementHoldsToken(0x104, 0x100));  // pointing back
  EXPECT_TRUE(StatementWithin(0x10A, 0x10A));
  EXPECT_FALSE(StatementWithin(0x10B, 0x10A));

  EXPECT_TRUE(HiddenLine(true, 0x8000));
  EXPECT_FALSE(HiddenLine(false, 0x8000));
  EXPECT_FALSE(HiddenLine(true, 0x7FFF));
  EXPECT_FALSE(HiddenLine(true, 0x8001));
}

}  // namespace
