/*
 * Pins down how six stored bytes become a double: one byte with the sign and a power-of-100
 * exponent, then five bytes with two digits each. A table covers the odd and extreme forms, whole
 * numbers must come out exactly, and every nonzero exponent byte is checked against std::pow.
 * These cases decode from memory through BcdValue; the last test lets ReadBcd take numbers from a
 * file and checks the position after each.
 */
#include "number/bcd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stream/cfile.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

std::string Printed(double value) {
  char text[64];
  // Ten significant digits match the five digit pairs.
  snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// BcdValue gets a bare pointer without a size, so the argument must hold at least six bytes.
double ValueOf(const Bytes& six) { return BcdValue(six.data()); }

struct BcdCase {
  Bytes bytes;
  double value;
  const char* printed;
};

TEST(BcdValue, DecodesTheStoredForms) {
  const std::vector<BcdCase> cases = {
      {Raw({0x40, 0x01, 0x00, 0x00, 0x00, 0x00}), 1, "1"},
      {Raw({0x40, 0x03, 0x14, 0x15, 0x92, 0x65}), 3.14159265, "3.14159265"},
      {Raw({0x3F, 0x50, 0x00, 0x00, 0x00, 0x00}), 0.5, "0.5"},
      {Raw({0x41, 0x01, 0x00, 0x00, 0x00, 0x00}), 100, "100"},
      {Raw({0x41, 0x02, 0x55, 0x00, 0x00, 0x00}), 255, "255"},
      {Raw({0x41, 0x99, 0x99, 0x00, 0x00, 0x00}), 9999, "9999"},
      {Raw({0xC0, 0x05, 0x00, 0x00, 0x00, 0x00}), -5, "-5"},
      {Raw({0x42, 0x06, 0x55, 0x36, 0x00, 0x00}), 65536, "65536"},
      {Raw({0x4A, 0x01, 0x00, 0x00, 0x00, 0x00}), 1e20, "1e+20"},
      {Raw({0x3E, 0x12, 0x50, 0x00, 0x00, 0x00}), 0.00125, "0.00125"},
      // An exponent byte of 0 is zero whatever the digits hold.
      {Raw({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0, "0"},
      // A sign with all digits 0 is still plain zero.
      {Raw({0x80, 0x00, 0x00, 0x00, 0x00, 0x00}), 0, "0"},
      // Nibbles above 9 count at their binary value.
      {Raw({0x40, 0x0A, 0x00, 0x00, 0x00, 0x00}), 10, "10"},
      {Raw({0x40, 0xFF, 0x00, 0x00, 0x00, 0x00}), 165, "165"},
      // The ends of the exponent range.
      {Raw({0x7F, 0x99, 0x99, 0x99, 0x99, 0x99}), 9.999999999e127, "9.999999999e+127"},
      {Raw({0xFF, 0x99, 0x99, 0x99, 0x99, 0x99}), -9.999999999e127, "-9.999999999e+127"},
      {Raw({0x01, 0x10, 0x00, 0x00, 0x00, 0x00}), 1e-125, "1e-125"},
  };
  for (const BcdCase& c : cases) {
    char label[32];
    snprintf(label, sizeof label, "%02X %02X %02X %02X %02X %02X", c.bytes[0], c.bytes[1], c.bytes[2],
             c.bytes[3], c.bytes[4], c.bytes[5]);
    SCOPED_TRACE(label);
    double value = ValueOf(c.bytes);
    EXPECT_EQ(Printed(value), c.printed);
    // This allows four units in the last place, since a scaled mantissa and a literal such as
    // 1e-125 can round differently.
    EXPECT_DOUBLE_EQ(value, c.value);
    if (value == 0) {
      // Negative zero compares equal to 0, so the sign bit has to be looked at separately.
      EXPECT_FALSE(std::signbit(value));
    }
  }
}

// Hexadecimal constants are truncated from this double, so whole numbers
// must come out as themselves, not one below.
TEST(BcdValue, WholeNumbersAreExact) {
  for (int n = 0; n <= 9999; ++n) {
    double value = ValueOf(Bcd(std::to_string(n)));
    if (value != n) {
      ADD_FAILURE() << n << " came out as " << Printed(value);
      break;
    }
  }

  std::vector<int64_t> larger;
  for (int64_t power = 10; power <= 10000000000LL; power *= 10) {
    larger.push_back(power - 1);
    larger.push_back(power);
    larger.push_back(power + 1);
  }
  // Has to run before the random numbers are appended, since it drops whichever two entries are
  // last.
  larger.resize(larger.size() - 2);  // 10^10 and 10^10 + 1 have eleven digits
  uint64_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top four bits pick the length: 9 % 6 is 3, giving 8 digits and a limit of 10^8. The
    // remainder taken below can still be shorter.
    int digits = 5 + static_cast<int>((seed >> 60) % 6);  // 5 to 10 digits
    int64_t limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    larger.push_back(static_cast<int64_t>((seed >> 8) % static_cast<uint64_t>(limit)));
  }
  for (int64_t n : larger) {
    for (int64_t signedN : {n, -n}) {
      std::string text = std::to_string(signedN);
      double value = ValueOf(Bcd(text));
      // Ten digits still print without an exponent under %.10g, so the text can be compared with
      // the integer's own.
      if (value != static_cast<double>(signedN) || Printed(value) != text) {
        ADD_FAILURE() << text << " came out as " << Printed(value);
        return;
      }
    }
  }
}

// The powers of ten are those of the math library: every exponent byte,
// either sign, gives the double nearest to the mantissa times pow(10, n).
TEST(BcdValue, ScalesByThePowersOfTheMathLibrary) {
  const std::vector<std::pair<Bytes, double>> mantissas = {
      {Raw({0x01, 0x00, 0x00, 0x00, 0x00}), 100000000.0},
      {Raw({0x99, 0x99, 0x99, 0x99, 0x99}), 9999999999.0},
      {Raw({0x03, 0x14, 0x15, 0x92, 0x65}), 314159265.0},
      {Raw({0x00, 0x00, 0x00, 0x00, 0x07}), 7.0},
      {Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 16666666665.0},
  };
  for (int exponent = 1; exponent < 256; ++exponent) {
    for (const auto& m : mantissas) {
      // The mantissas are written as ten-digit integers, hence the 136: for exponent byte 0x40 the
      // power is 2 * 64 - 136 = -8, and 100000000 becomes 1.
      double expected = m.second * std::pow(10.0, 2 * (exponent & 0x7F) - 136);
      if (exponent & 0x80) expected = -expected;
      ASSERT_EQ(ValueOf(Raw({exponent}) + m.first), expected) << "exponent byte " << exponent;
    }
  }
}

TEST(ReadBcd, ConsumesSixBytesEachTime) {
  ScratchDir dir;
  // The first and fourth records have a zero exponent byte but nonzero digits. A reader that
  // stopped at that byte would misplace the records after them.
  dir.Write("numbers", Raw({0x00, 0x99, 0x99, 0x99, 0x99, 0x99}) + Bcd("255") + Bcd("-0.5") +
                           Raw({0x00, 0x01, 0x02, 0x03, 0x04, 0x05}) + Bcd("7"));
  CFile file;
  ASSERT_TRUE(file.Open("numbers"));
  const std::vector<double> expected = {0, 255, -0.5, 0, 7};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadBcd(file), expected[i]);
    EXPECT_EQ(file.GetPosition(), static_cast<int32_t>(6 * (i + 1)));
  }
}

}  // namespace
