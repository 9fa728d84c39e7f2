#include "vars/names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

char* NewName(const std::string& text) {
  char* name = new char[text.size() + 1];
  memcpy(name, text.c_str(), text.size() + 1);
  return name;
}

class Names : public ::testing::Test {
 protected:
  std::string Lookup(int number) {
    char buffer[kNameBufferSize];
    memset(buffer, 'x', sizeof buffer);
    LookupVariableName(names, buffer, number);
    return buffer;
  }
  CVariableNames names;
};

TEST_F(Names, NumbersWithoutANameLookUpAsVarAndTheNumber) {
  EXPECT_EQ(Lookup(0), "VAR0");
  names.Add(NewName("A"));
  names.Add(nullptr);  // a slot with no name
  names.Add(NewName("B$"));
  EXPECT_EQ(Lookup(1), "VAR1");
  EXPECT_EQ(Lookup(3), "VAR3");
  EXPECT_EQ(Lookup(200), "VAR200");
  EXPECT_EQ(Lookup(255), "VAR255");
}

TEST_F(Names, StoredNamesLookUpWhole) {
  const std::string longest(255, 'N');
  names.Add(NewName("A("));
  names.Add(NewName(longest));
  for (int i = 2; i < 17; ++i) names.Add(NewName("V" + std::to_string(i)));
  EXPECT_EQ(Lookup(0), "A(");
  EXPECT_EQ(Lookup(1), longest);
  EXPECT_EQ(Lookup(16), "V16");  // from the second block
}

TEST_F(Names, FreeingKeepsTheEntries) {
  names.Add(NewName("A"));
  names.Add(nullptr);
  names.Add(NewName("C"));
  FreeVariableNames(names);
  EXPECT_EQ(names.Count(), 3);
  EXPECT_EQ(names.Get(0), nullptr);
  EXPECT_EQ(Lookup(2), "VAR2");
}

}  // namespace
