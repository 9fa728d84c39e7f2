// The OS number form, straight from the BCD bytes.
#include "number/os_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "number/bcd.h"
#include "support/program_builder.h"

using namespace fixture;

namespace {

std::string Label(const Bytes& six) {
  char label[32];
  snprintf(label, sizeof label, "%02X %02X %02X %02X %02X %02X", six[0], six[1], six[2], six[3], six[4],
           six[5]);
  return label;
}

std::string Form(const Bytes& six) {
  char text[kOsNumberSize];
  int length = OsNumberForm(six.data(), text);
  EXPECT_EQ(length, static_cast<int>(strlen(text)));
  return text;
}

TEST(OsNumberForm, PlainDecimalAndExponentForms) {
  const std::vector<std::pair<Bytes, const char*>> cases = {
      {Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), "0"},
      {Raw({0x3F, 0x50, 0x00, 0x00, 0x00, 0x00}), "0.5"},
      {Raw({0x40, 0x03, 0x14, 0x15, 0x92, 0x65}), "3.14159265"},
      {Raw({0x3F, 0x01, 0x00, 0x00, 0x00, 0x00}), "0.01"},
      {Raw({0x3E, 0x83, 0x30, 0x00, 0x00, 0x00}), "8.33E-03"},
      {Raw({0x3E, 0x10, 0x00, 0x00, 0x00, 0x00}), "1.0E-03"},
      {Raw({0x3E, 0x01, 0x50, 0x00, 0x00, 0x00}), "1.5E-04"},
      {Raw({0x3E, 0x01, 0x00, 0x00, 0x00, 0x00}), "1E-04"},
      {Raw({0x3D, 0x80, 0x00, 0x00, 0x00, 0x00}), "8.0E-05"},
      {Raw({0x3D, 0x54, 0x80, 0x00, 0x00, 0x00}), "5.48E-05"},
      {Raw({0x44, 0x99, 0x99, 0x99, 0x99, 0x99}), "9999999999"},
      {Raw({0x45, 0x01, 0x00, 0x00, 0x00, 0x00}), "1E+10"},
      {Raw({0x45, 0x01, 0x50, 0x00, 0x00, 0x00}), "1.5E+10"},
      {Raw({0x45, 0x10, 0x00, 0x00, 0x00, 0x00}), "1.0E+11"},
      {Raw({0xC0, 0x05, 0x25, 0x00, 0x00, 0x00}), "-5.25"},
      // Whole numbers lose the point with their zeros; all ten digits count.
      {Raw({0x41, 0x10, 0x00, 0x00, 0x00, 0x00}), "1000"},
      {Raw({0x3F, 0x12, 0x34, 0x56, 0x78, 0x91}), "0.1234567891"},
      {Raw({0x42, 0x12, 0x34, 0x56, 0x78, 0x91}), "123456.7891"},
      {Raw({0x44, 0x10, 0x00, 0x00, 0x00, 0x01}), "1000000001"},
      {Raw({0xBE, 0x10, 0x00, 0x00, 0x00, 0x00}), "-1.0E-03"},
      {Raw({0xC5, 0x01, 0x00, 0x00, 0x00, 0x00}), "-1E+10"},
      {Raw({0x3E, 0x12, 0x34, 0x56, 0x78, 0x91}), "1.234567891E-03"},
      // The ends of the exponent range need a third digit.
      {Raw({0x7F, 0x99, 0x99, 0x99, 0x99, 0x99}), "9.999999999E+127"},
      {Raw({0x01, 0x10, 0x00, 0x00, 0x00, 0x00}), "1.0E-125"},
      {Raw({0x0E, 0x01, 0x00, 0x00, 0x00, 0x00}), "1E-100"},
      // Zero digits under any exponent, with or without the sign, are 0.
      {Raw({0x80, 0x00, 0x00, 0x00, 0x00, 0x00}), "0"},
      {Raw({0x45, 0x00, 0x00, 0x00, 0x00, 0x00}), "0"},
      // Zeros before the first digit that a tokenizer left unnormalized.
      {Raw({0x40, 0x00, 0x50, 0x00, 0x00, 0x00}), "0.5"},
      {Raw({0x45, 0x00, 0x10, 0x00, 0x00, 0x00}), "0.1E+10"},
      // Nibbles above 9 show as the characters after '9'.
      {Raw({0x40, 0x0A, 0x00, 0x00, 0x00, 0x00}), ":"},
      {Raw({0x40, 0x1F, 0xB0, 0x00, 0x00, 0x00}), "1?.;"},
      {Raw({0x3E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "?.?????????E-03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Label(c.first));
    EXPECT_EQ(Form(c.first), c.second);
  }
}

// Over stored numbers of every exponent: the text reads back as the value
// the digits hold, in the form its exponent byte calls for.
TEST(OsNumberForm, ReadsBackAsTheStoredValue) {
  uint64_t seed = 2024;
  for (int exponent = 0x01; exponent <= 0x7F; ++exponent) {
    for (int sample = 0; sample < 60; ++sample) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      Bytes six = {static_cast<uint8_t>(exponent | (sample & 1 ? 0x80 : 0))};
      uint64_t bits = seed >> 4;
      for (int i = 0; i < 5; ++i, bits /= 100) {
        int pair = static_cast<int>(bits % 100);
        // Some numbers with trailing zeros, and first digits of 0.
        if (sample % 5 == 0 && i >= 2) pair = 0;
        if (i == 0 && sample % 3 == 0) pair %= 10;
        if (i == 0 && pair == 0) pair = 7;
        six.push_back(static_cast<uint8_t>((pair / 10) << 4 | pair % 10));
      }
      SCOPED_TRACE(Label(six));
      std::string text = Form(six);
      double expected = BcdValue(six.data());
      double read = strtod(text.c_str(), nullptr);
      EXPECT_NEAR(read, expected, std::fabs(expected) * 1e-14) << text;
      bool plain = exponent >= 0x3F && exponent <= 0x44;
      EXPECT_EQ(text.find('E') == std::string::npos, plain) << text;
      EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
  }
}

}  // namespace
