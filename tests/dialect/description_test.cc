// The rows of the dialects walked as data: each is well made, the blocks
// pair up, the named codes are the rows they name, later parts take the
// place of earlier ones.
#include "dialect/description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialect/tables.h"
#include "dialect/tokens.h"
#include "tokenize/keywords.h"

namespace {

std::string Trace(Dialect d, const TokenRow& row) {
  char code[8];
  snprintf(code, sizeof code, "%02X", static_cast<unsigned>(row.code));
  return std::string(DialectName(d)) + " " + code + " \"" + row.name + "\"";
}

// A signature's items, each with "*" after it or not, runs of them after
// commas, and parts in brackets that hold something; "~" stands alone.
bool WellMade(const char* from, const char* to) {
  if (from == to) return true;
  if (to - from == 1 && *from == '~') return true;
  bool item = false;  // an item just ended, which "*" may follow
  for (const char* s = from; s < to; ++s) {
    switch (*s) {
      case 'N':
      case 'S':
      case 'E':
      case 'V':
      case 'W':
      case 'L':
      case 'T':
        item = true;
        break;
      case '*':
        if (!item) return false;
        item = false;
        break;
      case '#':
      case '@':
      case ',':
      case '+':
        item = false;
        break;
      case '[': {
        const char* close = s + 1;
        for (int depth = 1; close < to; ++close) {
          if (*close == '[') ++depth;
          if (*close == ']' && --depth == 0) break;
        }
        if (close >= to || close == s + 1 || !WellMade(s + 1, close)) return false;
        s = close;
        item = false;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}
bool WellMade(const char* signature) { return WellMade(signature, signature + strlen(signature)); }

// "N" or "S", then for a call its arguments in parentheses.
bool WellMadeFunction(const char* takes) {
  size_t length = strlen(takes);
  if (length == 0 || (takes[0] != 'N' && takes[0] != 'S')) return false;
  if (length == 1) return true;
  return takes[1] == '(' && takes[length - 1] == ')' && WellMade(takes + 2, takes + length - 1);
}

const TokenRow* StatementNamed(const DialectDescription& d, const char* name) {
  for (const TokenRow& row : d.statements) {
    if (strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

}  // namespace

TEST(DialectDescription, EveryRowIsWellMade) {
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    for (const TokenRow& row : d.statements) {
      SCOPED_TRACE(Trace(dialect, row));
      EXPECT_EQ(row.kind, TokenKind::kStatement);
      if (row.syntax == Syntax::kArguments) {
        EXPECT_TRUE(WellMade(row.takes)) << row.takes;
      } else {
        EXPECT_STREQ(row.takes, "");
      }
      if (row.extension >= 0) {
        EXPECT_EQ(row.code, d.extensionToken);
        EXPECT_EQ(StatementRow(d, row.code)->syntax, Syntax::kExtension);
      }
      if (row.syntax == Syntax::kExtension) {
        EXPECT_EQ(row.code, d.extensionToken);
      }
    }
    for (const TokenRow& row : d.operands) {
      SCOPED_TRACE(Trace(dialect, row));
      EXPECT_EQ(row.syntax, Syntax::kArguments);
      EXPECT_EQ(row.block, Block::kNone);
      EXPECT_EQ(row.typed, nullptr);
      EXPECT_EQ(row.extension, -1);
      switch (row.kind) {
        case TokenKind::kFunction: {
          EXPECT_TRUE(WellMadeFunction(row.takes)) << row.takes;
          // A name that holds its "(" is a call.
          size_t length = strlen(row.name);
          if (row.name[length - 1] == '(') {
            EXPECT_NE(strchr(row.takes, '('), nullptr);
          }
          break;
        }
        case TokenKind::kOperator:
          EXPECT_TRUE(strcmp(row.takes, "") == 0 || strcmp(row.takes, "NN") == 0) << row.takes;
          break;
        case TokenKind::kPunctuation:
          EXPECT_TRUE(WellMade(row.takes)) << row.takes;
          break;
        case TokenKind::kConstant:
          EXPECT_STREQ(row.takes, "");
          break;
        case TokenKind::kStatement:
          ADD_FAILURE() << "a statement among the operands";
          break;
      }
    }
  }
}

TEST(DialectDescription, EveryBlockOpenerHasItsCloser) {
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    std::vector<std::string> closers;
    for (const TokenRow& row : d.statements) {
      SCOPED_TRACE(Trace(dialect, row));
      if (row.block == Block::kOpens || (row.block == Block::kIf && d.blockIf)) {
        ASSERT_NE(row.closer, nullptr);
        const TokenRow* closer = StatementNamed(d, row.closer);
        ASSERT_NE(closer, nullptr) << row.closer;
        EXPECT_EQ(closer->block, Block::kCloses);
        closers.push_back(row.closer);
      }
      if (row.block == Block::kElse) {
        EXPECT_TRUE(d.blockIf);
      }
    }
    for (const TokenRow& row : d.statements) {
      if (row.block != Block::kCloses) continue;
      SCOPED_TRACE(Trace(dialect, row));
      bool opened = false;
      for (const std::string& name : closers) opened = opened || name == row.name;
      EXPECT_TRUE(opened) << "closes what nothing opens";
    }
  }
}

TEST(DialectDescription, NamedCodesAreTheRowsTheyName) {
  struct Named {
    int code;
    bool statement;
    const char* name;
    TokenKind kind;
  };
  const Named named[] = {
      {kRem, true, "REM", TokenKind::kStatement},
      {kData, true, "DATA", TokenKind::kStatement},
      {kSave, true, "SAVE", TokenKind::kStatement},
      {kImpliedLet, true, "", TokenKind::kStatement},
      {kSyntaxError, true, "ERROR -", TokenKind::kStatement},
      {kNumber, false, "NCONST", TokenKind::kConstant},
      {kString, false, "SCONST", TokenKind::kConstant},
      {kComma, false, ",", TokenKind::kPunctuation},
      {kColon, false, ":", TokenKind::kPunctuation},
      {kSemicolon, false, ";", TokenKind::kPunctuation},
      {kEndOfLine, false, "EOL", TokenKind::kPunctuation},
      {kTo, false, " TO ", TokenKind::kPunctuation},
      {kStep, false, " STEP ", TokenKind::kPunctuation},
      {kThen, false, " THEN ", TokenKind::kPunctuation},
      {kChannel, false, "#", TokenKind::kPunctuation},
      {kPlus, false, "+", TokenKind::kOperator},
      {kMinus, false, "-", TokenKind::kOperator},
      {kNot, false, " NOT ", TokenKind::kOperator},
      {kOpen, false, "(", TokenKind::kPunctuation},
      {kClose, false, ")", TokenKind::kPunctuation},
      {kAssignNumber, false, "=", TokenKind::kOperator},
      {kAssignString, false, "=", TokenKind::kOperator},
      {kUnaryPlus, false, "+", TokenKind::kOperator},
      {kUnaryMinus, false, "-", TokenKind::kOperator},
      {kSubstring, false, "(", TokenKind::kPunctuation},
      {kElement, false, "(", TokenKind::kPunctuation},
      {kDimArray, false, "(", TokenKind::kPunctuation},
      {kFunctionOpen, false, "(", TokenKind::kPunctuation},
      {kDimString, false, "(", TokenKind::kPunctuation},
      {kInnerComma, false, ",", TokenKind::kPunctuation},
  };
  // Every dialect has them, alike.
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    for (const Named& n : named) {
      SCOPED_TRACE(std::string(DialectName(dialect)) + " \"" + n.name + "\"");
      const TokenRow* row = n.statement ? StatementRow(d, n.code) : OperandRow(d, n.code);
      ASSERT_NE(row, nullptr);
      EXPECT_STREQ(row->name, n.name);
      EXPECT_EQ(row->kind, n.kind);
    }
    const char* const relations[] = {"<=", "<>", ">=", "<", ">", "="};
    for (int i = 0; i < 6; ++i) {
      EXPECT_STREQ(OperandRow(d, kNumericRelations + i)->name, relations[i]);
      EXPECT_STREQ(OperandRow(d, kStringRelations + i)->name, relations[i]);
    }
  }
  const DialectDescription& xe = Describe(BasicXE);
  EXPECT_STREQ(OperandRow(xe, kElementSemicolon)->name, ";");
  EXPECT_EQ(Describe(BasicXL).extensionToken, kXLExtension);
  EXPECT_STREQ(OperandRow(Describe(TurboBasic), kHexNumber)->name, "NHCONST");
}

TEST(DialectDescription, FactsOfEachDialect) {
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    EXPECT_EQ(d.dialect, dialect);
    EXPECT_EQ(d.hexConstants, OperandRow(d, kHexNumber) != nullptr) << d.name;
    EXPECT_EQ(d.extensionToken >= 0, dialect == BasicXL) << d.name;
    EXPECT_EQ(d.extendedBanks, dialect == BasicXE) << d.name;
  }
  EXPECT_FALSE(Describe(AtariBasic).hexConstants);
  EXPECT_TRUE(Describe(TurboBasic).hexConstants);
  EXPECT_EQ(Describe(AtariBasic).listIndent, ListIndent::kNone);
  EXPECT_EQ(Describe(TurboBasic).listIndent, ListIndent::kOpenBlocks);
  EXPECT_EQ(Describe(BasicXL).listIndent, ListIndent::kWholeBlocks);
  EXPECT_EQ(Describe(BasicXE).listIndent, ListIndent::kWholeBlocks);
  EXPECT_EQ(Describe(TurboBasic).maxVariables, 256);
  EXPECT_EQ(Describe(TurboBasic).variablePrefix, 0x00);
  EXPECT_EQ(Describe(BasicXE).maxVariables, 128);
  EXPECT_EQ(Describe(BasicXE).variablePrefix, -1);
  EXPECT_TRUE(Describe(BasicXE).stringArrays);
  EXPECT_FALSE(Describe(BasicXL).stringArrays);
  EXPECT_TRUE(Describe(BasicXL).capitalNames);
  EXPECT_FALSE(Describe(TurboBasic).capitalNames);
  EXPECT_STREQ(Describe(AtariBasic).option, "");
  EXPECT_STREQ(Describe(TurboBasic).option, "-tbs");
  EXPECT_STREQ(Describe(BasicXL).option, "-bxl");
  EXPECT_STREQ(Describe(BasicXE).option, "-bxe");
  // BASIC XE with banks is described as BASIC XE.
  EXPECT_EQ(&Describe(BasicXEExtended), &Describe(BasicXE));
}

TEST(DialectDescription, LaterPartsTakeThePlaceOfEarlierOnes) {
  const DialectDescription& atari = Describe(AtariBasic);
  const DialectDescription& turbo = Describe(TurboBasic);
  const DialectDescription& xl = Describe(BasicXL);
  const DialectDescription& xe = Describe(BasicXE);
  const int kClose = 0x11;
  EXPECT_STREQ(StatementRow(atari, kClose)->takes, "#");
  EXPECT_STREQ(StatementRow(turbo, kClose)->takes, "[#]");
  EXPECT_STREQ(StatementRow(xl, kClose)->takes, "#");
  EXPECT_EQ(StatementRow(atari, kSyntaxError)->listed, nullptr);
  EXPECT_STREQ(StatementRow(turbo, kSyntaxError)->listed, "ERROR-   ");
  EXPECT_STREQ(OperandRow(turbo, kNot)->listed, "NOT ");
  EXPECT_EQ(OperandRow(xl, kNot)->listed, nullptr);
  // BASIC XE keeps BASIC XL's statements up to its own, which replace the
  // rest, the extension statements with them.
  EXPECT_STREQ(StatementRow(xe, 0x56)->name, "FAST");
  EXPECT_STREQ(StatementRow(xl, 0x57)->name, "NUM");
  EXPECT_STREQ(StatementRow(xe, 0x57)->name, "LOCAL");
  EXPECT_EQ(StatementRow(xe, kXLExtension, 0x10), nullptr);
  EXPECT_STREQ(StatementRow(xl, kXLExtension, 0x10)->name, "LOCAL");
  EXPECT_STREQ(StatementRow(xl, kXLExtension)->name, "BXL_EXTEND");
  // Each row once, in code order.
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    for (RowSpan rows : {d.statements, d.operands}) {
      for (const TokenRow* row = rows.begin() + 1; row < rows.end(); ++row) {
        EXPECT_TRUE(row->code > row[-1].code ||
                    (row->code == row[-1].code && row->extension > row[-1].extension))
            << Trace(dialect, *row);
      }
    }
  }
}

// What the listing prints for a statement, typed, is that statement again;
// a row that is not typed (its name is another's, or it names a token no
// program holds) is no keyword.
TEST(DialectDescription, EveryStatementNameTokenizesBackToItsCode) {
  for (Dialect dialect : kDialectOrder) {
    const DialectDescription& d = Describe(dialect);
    int typed = 0;
    for (const TokenRow& row : d.statements) {
      const char* name = row.typed ? row.typed : row.name;
      const bool keyword = name[0] != '\0' && row.syntax != Syntax::kErrorLine &&
                           row.syntax != Syntax::kExtension && row.syntax != Syntax::kNeverSaved;
      if (!keyword) continue;
      SCOPED_TRACE(Trace(dialect, row));
      ++typed;
      // As the listing spells it, in any letter case, and with a blank after it.
      for (std::string text : {std::string(name) + " ", std::string(name)}) {
        for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        size_t length = 0;
        const Keyword* k = StatementAt(GrammarOf(dialect), reinterpret_cast<const uint8_t*>(text.data()),
                                       text.size(), &length);
        ASSERT_NE(k, nullptr) << text;
        EXPECT_EQ(k->token, row.code);
        EXPECT_EQ(k->extension, row.extension);
        EXPECT_EQ(length, strlen(name));
      }
    }
    EXPECT_EQ(static_cast<size_t>(typed), GrammarOf(dialect).statements.size());
  }
}
