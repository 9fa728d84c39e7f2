/*
 * Checks the parse of decimal text into the six-byte BCD form. Each sample goes to ReadDecimal as
 * a pointer and a size; the result carries a status and the number of characters taken, and the
 * digits land in the caller's buffer. One table holds texts that start with a number, the other
 * texts that do not or whose exponent is out of range.
 */
#include "number/decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_builder.h"

using namespace fixture;

namespace {

struct Case {
  const char* text;
  size_t length;  // of the number in it
  Bytes bcd;
};

}  // namespace

// Every form a listing prints (ten-digit general form and the OS form),
// and the forms people type; the expected bytes are worked out by pairs.
TEST(Decimal, ReadsEveryPrintedAndTypedFormExactly) {
  // Digits pair up around even powers of ten, so the first pair may begin with a zero: 0.001 is 10
  // * 100^-2 and gives 3E 10, while 1E-04 is 1 * 100^-2 and gives 3E 01. For 12345678901 the pairs
  // are 01 23 45 67 89, and the final 01 finds no place.
  const std::vector<Case> cases = {
      {"0", 1, Raw({0, 0, 0, 0, 0, 0})},
      {"1", 1, Raw({0x40, 0x01, 0, 0, 0, 0})},
      {"100", 3, Raw({0x41, 0x01, 0, 0, 0, 0})},
      {"32767", 5, Raw({0x42, 0x03, 0x27, 0x67, 0, 0})},
      {"3.14159265", 10, Raw({0x40, 0x03, 0x14, 0x15, 0x92, 0x65})},
      {"0.5", 3, Raw({0x3F, 0x50, 0, 0, 0, 0})},
      {".5", 2, Raw({0x3F, 0x50, 0, 0, 0, 0})},
      {"5.", 2, Raw({0x40, 0x05, 0, 0, 0, 0})},
      {"0.001", 5, Raw({0x3E, 0x10, 0, 0, 0, 0})},
      {"1.0E-03", 7, Raw({0x3E, 0x10, 0, 0, 0, 0})},
      {"8.33E-03", 8, Raw({0x3E, 0x83, 0x30, 0, 0, 0})},
      {"8e-05", 5, Raw({0x3D, 0x80, 0, 0, 0, 0})},
      {"5.48E-05", 8, Raw({0x3D, 0x54, 0x80, 0, 0, 0})},
      {"1E-04", 5, Raw({0x3E, 0x01, 0, 0, 0, 0})},
      {"1e+10", 5, Raw({0x45, 0x01, 0, 0, 0, 0})},
      {"1.5E+10", 7, Raw({0x45, 0x01, 0x50, 0, 0, 0})},
      {"1E10", 4, Raw({0x45, 0x01, 0, 0, 0, 0})},
      {"9999999999", 10, Raw({0x44, 0x99, 0x99, 0x99, 0x99, 0x99})},
      {"1234567890", 10, Raw({0x44, 0x12, 0x34, 0x56, 0x78, 0x90})},
      {"9.999999999e+127", 16, Raw({0x7F, 0x99, 0x99, 0x99, 0x99, 0x99})},
      {"1e-126", 6, Raw({0x01, 0x01, 0, 0, 0, 0})},
      {"000.0100", 8, Raw({0x3F, 0x01, 0, 0, 0, 0})},
      {"0E5", 3, Raw({0, 0, 0, 0, 0, 0})},
      // Past the tenth digit place the digits are dropped.
      {"12345678901", 11, Raw({0x45, 0x01, 0x23, 0x45, 0x67, 0x89})},
      {"0.123456789012", 14, Raw({0x3F, 0x12, 0x34, 0x56, 0x78, 0x90})},
      // The number ends where its characters do.
      {"10THEN", 2, Raw({0x40, 0x10, 0, 0, 0, 0})},
      {"2E", 1, Raw({0x40, 0x02, 0, 0, 0, 0})},
      {"2E+", 1, Raw({0x40, 0x02, 0, 0, 0, 0})},
      {"1.5.5", 3, Raw({0x40, 0x01, 0x50, 0, 0, 0})},
      {"7 5", 1, Raw({0x40, 0x07, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned char bcd[6];
    std::string text = c.text;
    DecimalRead read = ReadDecimal(reinterpret_cast<const unsigned char*>(text.data()), text.size(), bcd);
    ASSERT_EQ(read.status, DecimalStatus::kNumber);
    EXPECT_EQ(read.length, c.length);
    // The buffer starts uninitialized, so comparing all six bytes also shows that the trailing
    // zero pairs are written.
    EXPECT_EQ(Bytes(bcd, bcd + 6), c.bcd);
  }
}

TEST(Decimal, SaysWhereThereIsNoNumberOrNoRoomForIt) {
  // Exponent byte 0x7F stands for 10^126, so 1E+127 would fit as the pair 10, but 1E+128 needs
  // 0x80, which is the sign bit. At the low end 1e-126 uses 0x01, and 1e-127 would need 0x00,
  // which means zero. The exponent in the last case does not even fit in 32 bits.
  const std::vector<std::pair<std::string, DecimalStatus>> cases = {
      {"", DecimalStatus::kNone},
      {".", DecimalStatus::kNone},
      {"E5", DecimalStatus::kNone},
      {"-1", DecimalStatus::kNone},
      {"1E+128", DecimalStatus::kOutOfRange},
      {"1e-127", DecimalStatus::kOutOfRange},
      {"1E99999999999", DecimalStatus::kOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    unsigned char bcd[6];
    DecimalRead read =
        ReadDecimal(reinterpret_cast<const unsigned char*>(c.first.data()), c.first.size(), bcd);
    EXPECT_EQ(read.status, c.second);
  }
}
