/*
 * Checks how the seven header words of a saved program turn into file offsets, and the way back.
 * LayoutOfBytes reads the words, LooksLikeProgram judges whether they fit together, and the range
 * functions derive table and code extents from a layout. SavedProgram builds the bytes from
 * separate parts, and its output is fed through the same layout reading. The words run LOMEM, VNT,
 * VNTE, VVT, STMTAB, STMCUR, STARP and take 14 bytes.
 */
#include "program/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "program/ranges.h"
#include "program/saved.h"

namespace {

// Words are stored low byte first, so 0x0104 becomes 04 01.
std::vector<uint8_t> Header(std::vector<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

TEST(ProgramLayout, TheBankMarkCountsOnlyInBasicXE) {
  // LOMEM 0x00DD, VNT 0x0100: with the mark the tables start at 14.
  std::vector<uint8_t> bytes = Header({0x00DD, 0x0100, 0x0100, 0x0101, 0x0101, 0x0101, 0x0101});
  bytes.resize(64);
  ProgramLayout xe = LayoutOfBytes(bytes.data(), 64, BasicXE);
  EXPECT_TRUE(xe.extended);
  EXPECT_EQ(xe.lomem, 0);
  EXPECT_EQ(xe.vnt, 14);
  // STARP lies one byte above VNT in memory, so its offset is 14 + 1.
  EXPECT_EQ(xe.starp, 15);
  for (Dialect d : {AtariBasic, TurboBasic, BasicXL}) {
    ProgramLayout other = LayoutOfBytes(bytes.data(), 64, d);
    EXPECT_FALSE(other.extended) << d;
    EXPECT_EQ(other.lomem, 0x00DD) << d;
    // Here LOMEM shifts the tables: 221 + 14 is 235. That is past the 64 bytes supplied, so the
    // offset comes from the pointers and not from the data present.
    EXPECT_EQ(other.vnt, 0x00DD + 14) << d;
  }
}

TEST(ProgramLayout, ShortBytesReadAsZero) {
  const uint8_t bytes[] = {0x00, 0x00, 0x00};
  ProgramLayout l = LayoutOfBytes(bytes, 3, AtariBasic);
  // With LOMEM read as 0, the tables start right behind a full header, although only 3 bytes
  // exist.
  EXPECT_EQ(l.vnt, 14);
  EXPECT_EQ(l.fileLength, 3);
  EXPECT_FALSE(LooksLikeProgram(bytes, 3));
}

TEST(ProgramLayout, WhatLooksLikeAProgram) {
  struct Case {
    std::vector<uint16_t> words;
    bool program;
  };
  const Case cases[] = {
      {{0, 0x0100, 0x0100, 0x0101, 0x0101, 0x010B, 0x0111}, true},
      {{0x00DD, 0x0100, 0x0100, 0x0101, 0x0101, 0x010B, 0x0111}, true},
      {{0x01DD, 0x0100, 0x0100, 0x0101, 0x0101, 0x010B, 0x0111}, false},  // not the mark
      {{0, 0x0100, 0x0101, 0x0101, 0x0109, 0x010B, 0x0111}, false},       // VVT inside the names
      {{0, 0x0100, 0x0100, 0x0101, 0x0101, 0x0111, 0x010B}, false},       // STARP before STMCUR
      {{0xFFFF, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006}, false},  // a binary load file's mark
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Header(c.words);
    EXPECT_EQ(LooksLikeProgram(bytes.data(), static_cast<int32_t>(bytes.size())), c.program) << c.words[0];
  }
}

TEST(SavedProgram, TheHeaderFollowsTheTablesAndReadsBack) {
  SavedParts parts;
  // The high bit marks the last character of a name, so B$ carries it on the '$'.
  parts.names = {'A' | 0x80, 'B', '$' | 0x80, 0x00};       // A, B$, closing byte
  parts.values.assign(2 * kValueEntrySize, 0);             // two entries
  parts.code = {0x0A, 0x00, 0x06, 0x06, 0x15, 0x16};       // 10 END
  parts.immediate = {0x00, 0x80, 0x06, 0x06, 0x34, 0x16};  // CSAVE
  std::vector<uint8_t> file;
  ASSERT_TRUE(SavedProgram(parts, &file));
  // VNT 0x0100, VNTE 0x0103, VVT 0x0104, STMTAB 0x0114, STMCUR 0x011A, STARP 0x0120.
  const std::vector<uint8_t> header = Header({0, 0x0100, 0x0103, 0x0104, 0x0114, 0x011A, 0x0120});
  ASSERT_EQ(file.size(), 14u + 4 + 16 + 6 + 6);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 14), header);
  EXPECT_EQ(file[14], 'A' | 0x80);
  EXPECT_EQ(file[14 + 4 + 16], 0x0A);

  ProgramLayout l = LayoutOfBytes(file.data(), static_cast<int32_t>(file.size()), AtariBasic);
  EXPECT_TRUE(LayoutAddsUp(l));
  EXPECT_TRUE(LooksLikeProgram(file.data(), static_cast<int32_t>(file.size())));
  EXPECT_EQ(l.fileLengthDifference, 0);
  // The closing byte counts: VVT - VNT is 4, while VNTE - VNT is 3.
  EXPECT_EQ(l.vntl, 4);
  EXPECT_EQ(l.nv, 2);
  EXPECT_EQ(l.codeLength, 6);
  EXPECT_EQ(l.immediateLength, 6);
}

TEST(SavedProgram, RefusesWhatThePointersCannotAddress) {
  SavedParts parts;
  parts.names = {0x00};
  // The single name byte puts the code at 0x0101, and 0xFEFF bytes of it would put STARP at
  // 0x10000, which no 16-bit word holds. With one byte less, STARP is 0xFFFF and the save goes
  // through.
  parts.code.assign(0xFFFF - 0x0100, 0x00);  // one byte more than the memory image holds
  std::vector<uint8_t> file = {1, 2, 3};
  EXPECT_FALSE(SavedProgram(parts, &file));
  EXPECT_EQ(file.size(), 3u);
  parts.code.pop_back();
  EXPECT_TRUE(SavedProgram(parts, &file));
  ProgramLayout l = LayoutOfBytes(file.data(), static_cast<int32_t>(file.size()), AtariBasic);
  EXPECT_EQ(l.starp, 0xFFFF - 0xF2);
  EXPECT_TRUE(LayoutAddsUp(l));
}

TEST(ProgramRanges, SalvageReadsOnlyWhatTheFileHolds) {
  // Names 14-17, values 18-33 (two entries), code 34-99, immediate 100-109;
  // the file ends at 30, inside the value table.
  std::vector<uint8_t> bytes = Header({0, 0x0100, 0x0103, 0x0104, 0x0114, 0x0156, 0x0160});
  bytes.resize(30);
  ProgramLayout l = LayoutOfBytes(bytes.data(), 30, AtariBasic);
  TableExtent whole = VariableTables(l, false);
  EXPECT_EQ(whole.nameBytes, 4);
  EXPECT_EQ(whole.variables, 2);
  EXPECT_FALSE(whole.cut);
  TableExtent held = VariableTables(l, true);
  EXPECT_EQ(held.nameBytes, 4);
  // From 18 to the file's end at 30 there are 12 bytes: one whole 8-byte entry, and 4 bytes that
  // do not make a second.
  EXPECT_EQ(held.variables, 1);
  EXPECT_TRUE(held.cut);
  EXPECT_EQ(MainCode(l, false).from, 34);
  // Salvage pulls the start back to the end of the file. The end of the range stays where the
  // pointers put it, so it can still lie beyond the data.
  EXPECT_EQ(MainCode(l, true).from, 30);
  EXPECT_EQ(MainCode(l, true).to, 100);
  EXPECT_EQ(ImmediateCode(l, true).from, 30);
  EXPECT_EQ(ImmediateCode(l, true).to, 110);
}

TEST(ProgramRanges, BankEnds) {
  EXPECT_FALSE(BankEndOf(0x3FFF).valid);
  EXPECT_TRUE(BankEndOf(0x4000).valid);
  // The length is counted from 0x4000, so 0xFFFF gives 0xBFFF and anything lower than 0x4000 has
  // no valid length.
  EXPECT_EQ(BankEndOf(0x4000).length, 0);
  EXPECT_EQ(BankEndOf(0xFFFF).length, 0xBFFF);
}

}  // namespace
