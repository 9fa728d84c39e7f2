// The set of names the repeat check of the name table looks in.
#include "vars/name_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Has(const CNameSet& set, const std::string& name) { return set.Contains(name.data(), name.size()); }

}  // namespace

TEST(NameSet, HoldsWhatWasAddedAndNothingElse) {
  // Names that differ only in their length, their last byte or past eight
  // bytes, where the hash takes a new word.
  const std::vector<std::string> names = {
      "A", "AB", "ABC", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGX", "ABCDEFGHIJKLMNOPQ", std::string(254, 'N'),
      "B$"};
  CNameSet set;
  EXPECT_FALSE(Has(set, "A"));
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(set.Add(names[i].data(), names[i].size()));
    for (size_t j = 0; j < names.size(); ++j) EXPECT_EQ(Has(set, names[j]), j <= i) << names[j];
  }
  // A name added again changes nothing.
  ASSERT_TRUE(set.Add(names[0].data(), names[0].size()));
  EXPECT_TRUE(Has(set, "A"));
  EXPECT_FALSE(Has(set, ""));
  EXPECT_FALSE(Has(set, std::string(253, 'N')));
}

// Tens of thousands of short names, as a damaged table can hold: every one
// is still found after the table has doubled many times.
TEST(NameSet, GrowsWithManyNames) {
  std::vector<std::string> names;
  for (int i = 0; i < 40000; ++i) names.push_back(std::to_string(i));
  CNameSet set;
  for (const std::string& n : names) ASSERT_TRUE(set.Add(n.data(), n.size()));
  for (const std::string& n : names) ASSERT_TRUE(Has(set, n)) << n;
  EXPECT_FALSE(Has(set, "40000"));
  EXPECT_FALSE(Has(set, "-1"));
}
