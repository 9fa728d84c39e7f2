#include "dialect/choice.h"

#include <gtest/gtest.h>

TEST(DialectChoice, FewestProblemsThenHighestScoreThenTheEarlierDialect) {
  struct Case {
    DialectTrial a, b;
    bool aFirst;
  };
  const Case cases[] = {
      {{BasicXE, 0, -5}, {AtariBasic, 1, 9}, true},
      {{AtariBasic, 2, 0}, {BasicXL, 1, -3}, false},
      {{BasicXL, 1, 2}, {TurboBasic, 1, 1}, true},
      {{TurboBasic, 0, 1}, {BasicXL, 0, 1}, true},
      {{BasicXE, 0, 1}, {BasicXL, 0, 1}, false},
      {{AtariBasic, 0, 0}, {AtariBasic, 0, 0}, false},
      // BASIC XE with banks stands where BASIC XE does.
      {{BasicXEExtended, 0, 0}, {BasicXL, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.dialect << " " << c.a.problems << " " << c.a.score << " / "
                                    << c.b.dialect << " " << c.b.problems << " " << c.b.score);
    EXPECT_EQ(Prefers(c.a, c.b), c.aFirst);
  }
}
