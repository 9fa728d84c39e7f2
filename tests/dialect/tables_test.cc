#include "dialect/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const Dialect kAllDialects[] = {AtariBasic, TurboBasic, BasicXL, BasicXE, BasicXEExtended};

std::string StatementName(Dialect d, int token) { return TablesOf(d).statementNames[token]; }
std::string OperandName(Dialect d, int token) {
  const DialectTables& t = TablesOf(d);
  return t.operandNames[token - t.firstOperandToken];
}

struct Bounds {
  Dialect dialect;
  int firstUnknownStatement;
  int firstOperand;
  int firstUnknownOperand;
};

TEST(DialectTables, NamedRangesPerDialect) {
  const Bounds rows[] = {
      {AtariBasic, 0x38, 0x0E, 0x55}, {TurboBasic, 0x65, 0x0D, 0x6E},      {BasicXL, 0x5B, 0x0D, 0x69},
      {BasicXE, 0x65, 0x0D, 0x69},    {BasicXEExtended, 0x65, 0x0D, 0x69},
  };
  for (const Bounds& b : rows) {
    SCOPED_TRACE(b.dialect);
    const DialectTables& t = TablesOf(b.dialect);
    EXPECT_EQ(t.statementCount, b.firstUnknownStatement);
    EXPECT_EQ(t.firstOperandToken, b.firstOperand);
    EXPECT_EQ(t.firstOperandToken + t.operandCount, b.firstUnknownOperand);
    for (int i = 0; i < t.statementCount; ++i) ASSERT_NE(t.statementNames[i], nullptr) << i;
    for (int i = 0; i < t.operandCount; ++i) ASSERT_NE(t.operandNames[i], nullptr) << i;
  }
}

TEST(DialectTables, ExtendedDialectsShareTheAtariBlocks) {
  for (Dialect d : kAllDialects) {
    SCOPED_TRACE(d);
    for (int token = 0x00; token <= 0x37; ++token) {
      EXPECT_EQ(StatementName(d, token), StatementName(AtariBasic, token)) << token;
    }
    for (int token = 0x0E; token <= 0x54; ++token) {
      EXPECT_EQ(OperandName(d, token), OperandName(AtariBasic, token)) << token;
    }
  }
  for (int token = 0x38; token <= 0x56; ++token) {
    EXPECT_EQ(StatementName(BasicXE, token), StatementName(BasicXL, token)) << token;
  }
  for (int token = 0x0D; token <= 0x68; ++token) {
    EXPECT_EQ(OperandName(BasicXE, token), OperandName(BasicXL, token)) << token;
    EXPECT_EQ(OperandName(BasicXEExtended, token), OperandName(BasicXL, token)) << token;
  }
  for (int token = 0; token < 0x65; ++token) {
    EXPECT_EQ(StatementName(BasicXEExtended, token), StatementName(BasicXE, token)) << token;
  }
}

struct NameCase {
  Dialect dialect;
  bool statement;
  int token;
  std::string name;
};

TEST(DialectTables, NamesAtTheirTokens) {
  const std::string dashes(30, '-');
  const std::vector<NameCase> cases = {
      {AtariBasic, true, 0x00, "REM"},
      {AtariBasic, true, 0x0B, "GO TO"},
      {AtariBasic, true, 0x36, ""},
      {TurboBasic, true, 0x36, ""},
      {BasicXL, true, 0x36, ""},
      {BasicXE, true, 0x36, ""},
      {AtariBasic, true, 0x37, "ERROR -"},
      {TurboBasic, true, 0x38, "DPOKE"},
      {TurboBasic, true, 0x53, "*L"},
      {TurboBasic, true, 0x54, dashes},
      {TurboBasic, true, 0x55, "RENUM"},
      {TurboBasic, true, 0x5A, "BLOAD"},
      {TurboBasic, true, 0x64, "%GET"},
      {BasicXL, true, 0x38, "WHILE"},
      {BasicXL, true, 0x56, "FAST"},
      {BasicXL, true, 0x59, "?59?"},
      {BasicXL, true, 0x5A, "BXL_EXTEND"},
      {BasicXE, true, 0x57, "LOCAL"},
      {BasicXE, true, 0x59, "PROCEDURE"},
      {BasicXE, true, 0x5A, "?5A?"},
      {BasicXE, true, 0x64, "BSAVE"},
      {AtariBasic, false, 0x0E, "NCONST"},
      {AtariBasic, false, 0x10, "NOUSE"},
      {AtariBasic, false, 0x17, " GOTO "},
      {AtariBasic, false, 0x3D, "STR$"},
      {AtariBasic, false, 0x54, "STRIG"},
      {TurboBasic, false, 0x0D, "NHCONST"},
      {TurboBasic, false, 0x55, "DPEEK"},
      {TurboBasic, false, 0x66, "%0"},
      {TurboBasic, false, 0x6D, "ERL"},
      {BasicXL, false, 0x0D, "NHCONST"},
      {BasicXL, false, 0x55, " USING "},
      {BasicXL, false, 0x5A, "BUMP("},
      {BasicXL, false, 0x68, "MID$"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialect << (c.statement ? " statement " : " operand ") << c.token);
    EXPECT_EQ(c.statement ? StatementName(c.dialect, c.token) : OperandName(c.dialect, c.token), c.name);
  }
}

TEST(DialectTables, ExtensionStatementsAfterXL5A) {
  const char* const names[] = {"LOCAL", "EXIT", "PROCEDURE", "CALL", "SORTUP", "SORTDOWN"};
  for (int x = 0x10; x <= 0x15; ++x) {
    ASSERT_NE(ExtensionStatementName(x), nullptr) << x;
    EXPECT_STREQ(ExtensionStatementName(x), names[x - 0x10]);
  }
  for (int x : {0x00, 0x0F, 0x16, 0x1F, 0x5A, 0xFF}) EXPECT_EQ(ExtensionStatementName(x), nullptr) << x;
}

}  // namespace
