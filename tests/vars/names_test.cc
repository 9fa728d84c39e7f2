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

// The list is process-wide: every test starts and ends with it empty.
class Names : public ::testing::Test {
 protected:
  void SetUp() override { VariableNames().Clear(); }
  void TearDown() override {
    FreeVariableNames();
    VariableNames().Clear();
  }

  std::string Lookup(int number) {
    char buffer[kNameBufferSize];
    memset(buffer, 'x', sizeof buffer);
    LookupVariableName(buffer, number);
    return buffer;
  }
};

TEST_F(Names, NumbersWithoutANameLookUpAsVarAndTheNumber) {
  EXPECT_EQ(Lookup(0), "VAR0");
  VariableNames().Add(NewName("A"));
  VariableNames().Add(nullptr);  // a slot with no name
  VariableNames().Add(NewName("B$"));
  EXPECT_EQ(Lookup(1), "VAR1");
  EXPECT_EQ(Lookup(3), "VAR3");
  EXPECT_EQ(Lookup(200), "VAR200");
  EXPECT_EQ(Lookup(255), "VAR255");
}

TEST_F(Names, StoredNamesLookUpWhole) {
  const std::string longest(255, 'N');
  VariableNames().Add(NewName("A("));
  VariableNames().Add(NewName(longest));
  for (int i = 2; i < 17; ++i) VariableNames().Add(NewName("V" + std::to_string(i)));
  EXPECT_EQ(Lookup(0), "A(");
  EXPECT_EQ(Lookup(1), longest);
  EXPECT_EQ(Lookup(16), "V16");  // from the second block
}

TEST_F(Names, FreeingKeepsTheEntries) {
  VariableNames().Add(NewName("A"));
  VariableNames().Add(nullptr);
  VariableNames().Add(NewName("C"));
  FreeVariableNames();
  EXPECT_EQ(VariableNames().Count(), 3);
  VariableNames().Clear();  // the entries no longer point at anything to free
}

}  // namespace
