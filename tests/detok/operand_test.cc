// Operand decoding, through whole runs in short output, and the bits of a
// hexadecimal constant.
#include "detok/operand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kDone[] = "Done!\n";
const char kDamaged[] = "File may contain some errors!\nDone!\n";

Listing List(const std::vector<Bytes>& lines, const std::vector<std::string>& options,
             const std::vector<std::string>& names = {}) {
  Program p;
  p.names = names;
  p.lines = lines;
  return ListShort(p, options);
}

// One PRINT line per operand, listed as "<n> PRINT <text>" or "<n> Print <text>".
struct Printed {
  Bytes operand;
  std::string text;
};

void ExpectPrinted(const std::vector<Printed>& cases, const std::string& option, const char* keyword) {
  std::vector<Bytes> lines;
  std::string expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    int number = 10 * static_cast<int>(i + 1);
    lines.push_back(Line(number, {S(kPrint, cases[i].operand)}));
    expected += std::to_string(number) + " " + keyword + " " + cases[i].text + "\n";
  }
  std::vector<std::string> options;
  if (!option.empty()) options.push_back(option);
  Listing l = List(lines, options);
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, expected);
  EXPECT_EQ(l.messages, kDone);
}

TEST(DecodeOperand, NumericConstantsInTenDigitForm) {
  const std::vector<Printed> cases = {
      {Raw({0x0E, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00}), "1"},
      {Raw({0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), "0"},
      // A zero still takes its six bytes: the comma and the 2 follow.
      {Raw({0x0E, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0x12}) + Num("2"), "0,2"},
      {Raw({0x0E, 0xC0, 0x05, 0x00, 0x00, 0x00, 0x00}), "-5"},
      {Num("0.5"), "0.5"},
      {Num("3.14159265"), "3.14159265"},
      {Num("1e20"), "1e+20"},
      {Num("10000000000"), "1e+10"},
      {Num("9999999999"), "9999999999"},
      {Num("1234567890"), "1234567890"},
      {Num("12345678.95"), "12345678.95"},
      {Num("12345.6789"), "12345.6789"},
      {Num("0.001"), "0.001"},
      {Num("0.00001"), "1e-05"},
      {Num("-0.75"), "-0.75"},
  };
  ExpectPrinted(cases, "", "PRINT");
  ExpectPrinted(cases, "-bxe", "Print");
}

// The same constants in the OS form, straight from their digits.
TEST(DecodeOperand, NumericConstantsInTheOsFormWithList) {
  const std::vector<Printed> cases = {
      {Raw({0x0E, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00}), "1"},
      {Raw({0x0E, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0x12}) + Num("2"), "0,2"},
      {Raw({0x0E, 0xC0, 0x05, 0x00, 0x00, 0x00, 0x00}), "-5"},
      {Num("3.14159265"), "3.14159265"},
      {Num("1e20"), "1E+20"},
      {Num("10000000000"), "1E+10"},
      {Num("9999999999"), "9999999999"},
      {Num("12345678.95"), "12345678.95"},
      {Num("0.01"), "0.01"},
      {Num("0.001"), "1.0E-03"},
      {Num("0.00001"), "1.0E-05"},
      {Num("-0.00015"), "-1.5E-04"},
      {Num("-0.75"), "-0.75"},
  };
  std::vector<Bytes> lines;
  std::string expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    int number = 10 * static_cast<int>(i + 1);
    lines.push_back(Line(number, {S(kPrint, cases[i].operand)}));
    expected += std::to_string(number) + " PRINT " + cases[i].text + "\n";
  }
  Listing l = List(lines, {"-list"});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, expected);
}

TEST(DecodeOperand, HexConstantsPerDialect) {
  struct Case {
    Bytes bcd;
    const char* turbo;
    const char* xl;
  };
  const std::vector<Case> cases = {
      {Raw({0x41, 0x02, 0x55, 0x00, 0x00, 0x00}), "$FF", "$FF"},
      {Raw({0x40, 0x02, 0x50, 0x00, 0x00, 0x00}), "$2", "$02"},
      {Raw({0x42, 0x06, 0x55, 0x36, 0x00, 0x00}), "$0", "$00"},
      {Bcd("256"), "$100", "$0100"},
      {Bcd("0"), "$0", "$00"},
      {Bcd("0.5"), "$0", "$00"},
      {Bcd("-0.5"), "$0", "$00"},
      {Bcd("15"), "$F", "$0F"},
      {Bcd("4096"), "$1000", "$1000"},
      {Bcd("53279"), "$D01F", "$D01F"},
      {Bcd("65535"), "$FFFF", "$FFFF"},
      {Bcd("65537"), "$1", "$01"},
      {Bcd("-1"), "$FFFF", "$FFFF"},
      {Bcd("-2.5"), "$FFFE", "$FFFE"},
      {Bcd("-256"), "$FF00", "$FF00"},
      {Bcd("-65536"), "$0", "$00"},
      // Past the 64-bit range: 100001 * 10^14 and 10001 * 10^15 are exact
      // doubles whose low 16 bits are 0x4000 and 0x8000.
      {Bcd("1.00001e19"), "$4000", "$4000"},
      {Bcd("-1.00001e19"), "$C000", "$C000"},
      {Bcd("1.0001e19"), "$8000", "$8000"},
      {Raw({0x7F, 0x99, 0x99, 0x99, 0x99, 0x99}), "$0", "$00"},
      {Raw({0xFF, 0x99, 0x99, 0x99, 0x99, 0x99}), "$0", "$00"},
  };
  std::vector<Printed> turbo, xl;
  for (const Case& c : cases) {
    turbo.push_back({Raw({0x0D}) + c.bcd, c.turbo});
    xl.push_back({Raw({0x0D}) + c.bcd, c.xl});
  }
  {
    SCOPED_TRACE("Turbo Basic");
    ExpectPrinted(turbo, "-tbs", "PRINT");
  }
  {
    SCOPED_TRACE("BASIC XL");
    ExpectPrinted(xl, "-bxl", "Print");
  }
  {
    SCOPED_TRACE("BASIC XE");
    ExpectPrinted(xl, "-bxe", "Print");
  }
}

TEST(HexConstantBits, LowBitsOfTheIntegerPart) {
  EXPECT_EQ(HexConstantBits(255.0), 0xFFu);
  EXPECT_EQ(HexConstantBits(2.5), 2u);
  EXPECT_EQ(HexConstantBits(-2.5), 0xFFFEu);
  EXPECT_EQ(HexConstantBits(65536.0), 0u);
  EXPECT_EQ(HexConstantBits(-65537.0), 0xFFFFu);
  EXPECT_EQ(HexConstantBits(9223372036854775808.0 + 32768.0 * 3), 0x8000u);  // 2^63 + 3 * 2^15
  EXPECT_EQ(HexConstantBits(-9.999999999e127), 0u);
}

// The same bits as the remainder of the truncated value by 65536, taken
// positive, for values from below 1 to beyond any BCD number, near the
// 64-bit boundary too.
TEST(HexConstantBits, AgreeWithTheRemainderOfTheTruncatedValue) {
  auto remainder = [](double value) {
    double low = std::fmod(std::trunc(value), 65536.0);
    if (low < 0) low += 65536.0;
    return static_cast<unsigned>(low) & 0xFFFF;
  };
  std::vector<double> values;
  for (int power = -2; power <= 430; ++power) {
    for (double factor : {1.0, 1.0 + 1.0 / 3, 1.5, 1.999999999, 1.0000000000000002}) {
      values.push_back(std::ldexp(factor, power));
    }
  }
  for (double v : {9223372036854775807.0, 9223372036854774784.0, 9223372036854775808.0,
                   18446744073709551616.0, 4.5035996273704955e15, 9.999999999e127}) {
    values.push_back(v);
  }
  for (double v : values) {
    for (double signedV : {v, -v}) ASSERT_EQ(HexConstantBits(signedV), remainder(signedV)) << signedV;
  }
}

TEST(DecodeOperand, StringConstants) {
  const std::vector<Printed> cases = {
      {Raw({0x0F, 0x03, 0x41, 0x22, 0x42}), "\"A\"\"B\""},
      {Raw({0x0F, 0x00}), "\"\""},
      {Str("\"\""), "\"\"\"\"\"\""},
      // An early 0x9B ends the text; the bytes left are tokens again.
      {Raw({0x0F, 0x05, 0x41, 0x9B, 0x12, 0x25, 0x12}), "\"A\",+,"},
      {Raw({0x0F, 0x01, 0x9B, 0x12}), "\"\","},
      // Inverse video stays, "-noinverse" or not, and names are not involved.
      {Str("\xC1"
           "bC"),
       "\"\xC1"
       "bC\""},
  };
  ExpectPrinted(cases, "", "PRINT");
  ExpectPrinted(cases, "-noinverse", "PRINT");
  ExpectPrinted(cases, "-bxl", "Print");
}

TEST(DecodeOperand, StringReadWholePastTheStatementEnd) {
  // The PRINT statement says it ends inside "HELLO"; the next statement
  // starts where the string ended.
  Bytes line = Raw({0x0A, 0x00, 0x0F, 0x08, kPrint, 0x0F, 0x05}) + Ascii("HELLO") + Raw({0x0F, kEnd, kEol});
  Listing l = List({line}, {});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, "10 PRINT \"HELLO\"END \n");
  EXPECT_EQ(l.messages, kDone);
}

TEST(DecodeOperand, TableNamesAndUnknownTokensInEveryDialect) {
  struct Case {
    const char* option;
    int token;
    const char* text;
    bool unknown;
  };
  const std::vector<Case> cases = {
      {"", 0x0D, "UNKOP0D", true},  // no number follows: the comma and 1 list
      {"", 0x0C, "UNKOP0C", true},     {"", 0x10, "NOUSE", false},      {"", 0x17, " GOTO ", false},
      {"", 0x54, "STRIG", false},      {"", 0x55, "UNKOP55", true},     {"", 0x6F, "UNKOP6F", true},
      {"", 0x7F, "UNKOP7F", true},     {"-tbs", 0x0C, "UNKOP0C", true}, {"-tbs", 0x59, "INKEY$", false},
      {"-tbs", 0x66, "%0", false},     {"-tbs", 0x6D, "ERL", false},    {"-tbs", 0x6E, "UNKOP6E", true},
      {"-tbs", 0x6F, "UNKOP6F", true}, {"-bxl", 0x00, "UNKOP00", true}, {"-bxl", 0x0C, "UNKOP0C", true},
      {"-bxl", 0x10, "Nouse", false},  {"-bxl", 0x17, " goto ", false}, {"-bxl", 0x55, " using ", false},
      {"-bxl", 0x5A, "Bump(", false},  {"-bxl", 0x68, "Mid$", false},   {"-bxl", 0x69, "UNKOP69", true},
      {"-bxl", 0x6F, "UNKOP6F", true}, {"-bxe", 0x3D, "Str$", false},   {"-bxe", 0x56, "%", false},
      {"-bxe", 0x68, "Mid$", false},   {"-bxe", 0x69, "UNKOP69", true}, {"-bxe", 0x6F, "UNKOP6F", true},
      {"-bxe", 0x7F, "UNKOP7F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << " token " << std::hex << c.token);
    std::vector<std::string> options;
    if (*c.option) options.push_back(c.option);
    Listing l = List({Line(10, {S(kPrint, Op(c.token) + Op(kComma) + Num("1"))})}, options);
    bool xlNames = strcmp(c.option, "-bxl") == 0 || strcmp(c.option, "-bxe") == 0;
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, std::string("10 ") + (xlNames ? "Print " : "PRINT ") + c.text + ",1\n");
    if (c.unknown) {
      char message[40];
      snprintf(message, sizeof message, "Unknown operand %02X!!!\n", static_cast<unsigned>(c.token));
      EXPECT_EQ(l.messages, std::string(message) + kDamaged);
    } else {
      EXPECT_EQ(l.messages, kDone);
    }
  }
}

TEST(DecodeOperand, VariableNamesAndPlaceholders) {
  const std::vector<std::string> names = {"COUNT", "X%s%n%d", "NAME$"};
  Bytes line = Line(10, {S(kPrint, Var(0) + Op(kComma) + Var(1) + Op(kComma) + Var(2) + Op(kComma) + Var(3) +
                                       Op(kComma) + Var(12) + Op(kComma) + Var(0x7F))});
  const std::vector<std::pair<std::string, std::string>> runs = {
      {"", "10 PRINT COUNT,X%s%n%d,NAME$,VAR3,VAR12,VAR127\n"},
      {"-tbs", "10 PRINT COUNT,X%s%n%d,NAME$,VAR3,VAR12,VAR127\n"},
      {"-bxl", "10 Print Count,X%s%n%d,Name$,Var3,Var12,Var127\n"},
      {"-bxe", "10 Print Count,X%s%n%d,Name$,Var3,Var12,Var127\n"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.first);
    std::vector<std::string> options;
    if (!run.first.empty()) options.push_back(run.first);
    Listing l = List({line}, options, names);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, run.second);
    EXPECT_EQ(l.messages, kDone);
  }
}

// Turbo Basic names its variables from 128 on with the prefix 0x00 and the
// variable token of the number less 128; elsewhere 0x00 is no operand.
TEST(DecodeOperand, TurboBasicVariablesFrom128) {
  std::vector<std::string> names;
  for (int i = 0; i < 132; ++i) names.push_back("N" + std::to_string(i));
  const Bytes line = Line(10, {S(kPrint, Var(0) + Op(kComma) + Raw({0x00, 0x80}) + Op(kComma) +
                                             Raw({0x00, 0x83}) + Op(kComma) + Raw({0x00, 0xFF}))});
  for (const char* form : {"", "-list"}) {
    SCOPED_TRACE(form);
    std::vector<std::string> options = {"-tbs"};
    if (*form) options.push_back(form);
    Listing l = List({line}, options, names);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, "10 PRINT N0,N128,N131,VAR255\n");
    EXPECT_EQ(l.messages, kDone);
  }
  Listing atari = List({line}, {}, names);
  EXPECT_EQ(atari.text, "10 PRINT N0,UNKOP00N0,UNKOP00N3,UNKOP00N127\n");
  EXPECT_EQ(atari.messages,
            std::string("Unknown operand 00!!!\nUnknown operand 00!!!\nUnknown operand 00!!!\n") + kDamaged);
}

}  // namespace
