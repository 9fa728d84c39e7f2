#include "disk/entry_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EntryName, IsOneWordOfPrintableText) {
  struct Case {
    std::string name, extension;  // 8 and 3 bytes
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"LANDER  ", "BAS", "LANDER.BAS"},
      {"README  ", "   ", "README"},
      {"A       ", "B  ", "A.B"},
      // Blanks inside a name or its extension, or before it, would split
      // the path where a line is read word by word.
      {"MY FILE ", "B S", "MY?FILE.B?S"},
      {" LEAD   ", "   ", "?LEAD"},
      {"TAB\tX   ", "\x9B  ", "TAB?X.?"},
      {"A/B>C   ", "   ", "A?B?C"},
      // "~" marks a place among entries of one name.
      {"BOO~2   ", "TB~", "BOO?2.TB?"},
      {"A{|}    ", "`\x7F ", "A{|}.`?"},
      {"        ", "BAS", ".BAS"},
      {"        ", "   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_EQ(c.name.size(), 8u);
    ASSERT_EQ(c.extension.size(), 3u);
    EXPECT_EQ(EntryName(reinterpret_cast<const uint8_t*>(c.name.data()),
                        reinterpret_cast<const uint8_t*>(c.extension.data())),
              c.expected);
  }
}

}  // namespace
