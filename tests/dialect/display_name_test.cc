#include "dialect/display_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialect/tables.h"

namespace {

std::string Display(Dialect d, const std::string& name) {
  char buffer[256];
  return DisplayName(d, name.c_str(), buffer, sizeof buffer);
}

TEST(DisplayName, LowersAllButTheFirstInXLAndXE) {
  struct Case {
    std::string name;
    std::string xlForm;
  };
  const std::vector<Case> cases = {
      {"PRINT", "Print"},
      {" GOTO ", " goto "},
      {" USING ", " using "},
      {"STR$", "Str$"},
      {"BUMP(", "Bump("},
      {"GO TO", "Go to"},
      {"ERROR -", "Error -"},
      {"", ""},
      {"?59?", "?59?"},
      {"?5A?", "?5a?"},
      {"%0", "%0"},
      {"COM6F", "Com6f"},
      {"EXTEND?1F", "Extend?1f"},
      {"VAR12", "Var12"},
      {"A", "A"},
      {"aBC", "abc"},
      {"@[Z`{", "@[z`{"},
      {"\xC1"
       "BC\xDA",
       "\xC1"
       "bc\xDA"},
      {"X%s%n%d", "X%s%n%d"},
      {std::string(30, '-'), std::string(30, '-')},
      {"A" + std::string(254, 'B'), "A" + std::string(254, 'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Display(AtariBasic, c.name), c.name);
    EXPECT_EQ(Display(TurboBasic, c.name), c.name);
    EXPECT_EQ(Display(BasicXL, c.name), c.xlForm);
    EXPECT_EQ(Display(BasicXE, c.name), c.xlForm);
    EXPECT_EQ(Display(BasicXEExtended, c.name), c.xlForm);
  }
}

TEST(DisplayName, LeavesTheTablesAlone) {
  const char* print = TablesOf(BasicXL).statementNames[0x20];
  char buffer[256];
  EXPECT_STREQ(DisplayName(BasicXL, print, buffer, sizeof buffer), "Print");
  EXPECT_STREQ(TablesOf(BasicXL).statementNames[0x20], "PRINT");
  EXPECT_STREQ(TablesOf(BasicXE).statementNames[0x20], "PRINT");
}

}  // namespace
