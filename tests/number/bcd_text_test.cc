#include "number/bcd_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "number/bcd.h"
#include "support/program_builder.h"

using namespace fixture;

namespace {

std::string Text(const Bytes& six) {
  char text[kBcdTextSize];
  int length = BcdText(six.data(), text);
  EXPECT_EQ(length, static_cast<int>(std::string(text).size()));
  return text;
}

std::string Printf(const Bytes& six) {
  char text[64];
  snprintf(text, sizeof text, "%.10g", BcdValue(six.data()));
  return text;
}

}  // namespace

TEST(BcdText, PlacesTheDigitsAsTenDigitGeneralFormDoes) {
  const std::vector<std::pair<Bytes, const char*>> cases = {
      {Raw({0x40, 0x01, 0x00, 0x00, 0x00, 0x00}), "1"},
      {Raw({0x40, 0x03, 0x14, 0x15, 0x92, 0x65}), "3.14159265"},
      {Raw({0x3F, 0x50, 0x00, 0x00, 0x00, 0x00}), "0.5"},
      {Raw({0xC0, 0x05, 0x00, 0x00, 0x00, 0x00}), "-5"},
      {Raw({0x3E, 0x12, 0x50, 0x00, 0x00, 0x00}), "0.00125"},
      // The fixed form from 10^-4 up to ten digits before the point.
      {Raw({0x3E, 0x01, 0x00, 0x00, 0x00, 0x00}), "0.0001"},
      {Raw({0x3D, 0x99, 0x00, 0x00, 0x00, 0x00}), "9.9e-05"},
      {Raw({0x44, 0x12, 0x34, 0x56, 0x78, 0x90}), "1234567890"},
      {Raw({0x45, 0x01, 0x00, 0x00, 0x00, 0x00}), "1e+10"},
      {Raw({0x44, 0x01, 0x00, 0x00, 0x00, 0x00}), "100000000"},
      {Raw({0x4A, 0x01, 0x00, 0x00, 0x00, 0x00}), "1e+20"},
      {Raw({0x41, 0x02, 0x55, 0x00, 0x00, 0x07}), "255.000007"},
      // Leading zero digits do not count; the exponent has at least two digits.
      {Raw({0x40, 0x00, 0x00, 0x00, 0x00, 0x07}), "7e-08"},
      {Raw({0x7F, 0x99, 0x99, 0x99, 0x99, 0x99}), "9.999999999e+127"},
      {Raw({0x81, 0x00, 0x00, 0x00, 0x00, 0x01}), "-1e-134"},
      // Zero, by its exponent byte or by its digits.
      {Raw({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), "0"},
      {Raw({0x80, 0x00, 0x00, 0x00, 0x00, 0x00}), "0"},
      // Nibbles above 9 count at their binary value. 165 * 101010101 is
      // 16666666665, exact in a double: eleven digits whose last is a tie,
      // rounded to the even digit.
      {Raw({0x40, 0xFF, 0x00, 0x00, 0x00, 0x00}), "165"},
      {Raw({0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "1.666666666e+10"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.first), c.second) << Printf(c.first);
}

// Every exponent byte, signs included, with edge and random digits: the
// same text as printf gives for the double.
TEST(BcdText, AgreesWithPrintfOnTheValue) {
  std::vector<Bytes> digits = {Raw({0x00, 0x00, 0x00, 0x00, 0x01}), Raw({0x01, 0x00, 0x00, 0x00, 0x00}),
                               Raw({0x10, 0x00, 0x00, 0x00, 0x00}), Raw({0x99, 0x99, 0x99, 0x99, 0x99}),
                               Raw({0x00, 0x00, 0x00, 0x00, 0x00}), Raw({0x00, 0x12, 0x00, 0x00, 0x50}),
                               Raw({0x0A, 0x00, 0x00, 0x00, 0x00}), Raw({0x99, 0x99, 0x99, 0x99, 0x9F}),
                               // Whole numbers of one to five pairs at their exponents.
                               Raw({0x05, 0x00, 0x00, 0x00, 0x00}), Raw({0x12, 0x34, 0x00, 0x00, 0x00}),
                               Raw({0x99, 0x99, 0x99, 0x00, 0x00}), Raw({0x01, 0x23, 0x45, 0x67, 0x00}),
                               Raw({0x32, 0x76, 0x70, 0x00, 0x00})};
  std::mt19937 random(8);
  for (int i = 0; i < 300; ++i) {
    Bytes d(5);
    for (uint8_t& b : d) {
      int value = static_cast<int>(random() % 100);
      b = static_cast<uint8_t>((value / 10) << 4 | value % 10);
    }
    if (i % 3 == 0) d[4] = 0;                                  // trailing zeros
    if (i % 5 == 0) d[0] = static_cast<uint8_t>(d[0] & 0x0F);  // a leading zero
    digits.push_back(d);
  }
  for (int exponent = 0; exponent < 256; ++exponent) {
    for (const Bytes& d : digits) {
      Bytes six = Raw({exponent}) + d;
      ASSERT_EQ(Text(six), Printf(six)) << "exponent byte " << exponent;
    }
  }
}
