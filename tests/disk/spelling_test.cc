#include "disk/spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FolderSpellings, NumbersTheNamesAFolderHoldsMoreThanOnceAndTheEmptyOne) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> spellings;
  };
  const std::vector<Case> cases = {
      {"names of their own", {"A.BAS", "B.BAS", "A"}, {"A.BAS", "B.BAS", "A"}},
      {"one name twice, in directory order", {"BOO.TB", "X", "BOO.TB"}, {"BOO.TB~1", "X", "BOO.TB~2"}},
      {"five of one name",
       {"OS.ROM", "OS.ROM", "OS.ROM", "OS.ROM", "OS.ROM"},
       {"OS.ROM~1", "OS.ROM~2", "OS.ROM~3", "OS.ROM~4", "OS.ROM~5"}},
      // Paths are matched without regard to case, so these share a name.
      {"names that differ in case", {"Demo", "DEMO", "demo.bas"}, {"Demo~1", "DEMO~2", "demo.bas"}},
      {"two names twice each", {"A", "B", "B", "A"}, {"A~1", "B~1", "B~2", "A~2"}},
      {"the empty name alone", {"", "A"}, {"~1", "A"}},
      {"the empty name twice", {"", "A", ""}, {"~1", "A", "~2"}},
      {"no names", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FolderSpellings(c.names), c.spellings);
  }
}

}  // namespace
