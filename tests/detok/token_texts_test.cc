// Names made once a run are written as they would be each time: in the
// UTF-8 forms a name whose encoded bytes do not fit the slot of a made name
// is written through the text form every time, the others from the slot.
#include "detok/token_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

TEST(TokenTexts, NamesLongerWhenEncodedAreWrittenWholeEveryTime) {
  Program p;
  // 0x60 is the diamond, U+2666: three bytes of UTF-8 each, 300 for the name.
  const std::string diamonds(100, '`');
  p.names = {"A", diamonds};
  p.values = {Scalar(0, "1"), Scalar(1, "2")};
  p.lines = {Line(10, {S(kPrint, Var(0) + Op(kSemicolon) + Var(1) + Op(kSemicolon) + Var(1))}),
             Line(20, {S(kPrint, Var(1) + Op(kComma) + Var(0))})};
  std::string shown;
  for (int i = 0; i < 100; ++i) shown += "\xE2\x99\xA6";
  const std::string expected = "10 PRINT A;" + shown + ";" + shown + "\n20 PRINT " + shown + ",A\n";
  for (const char* form : {"-utf8", "-ansi"}) {
    SCOPED_TRACE(form);
    Listing l = ListShort(p, {form});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, expected);
  }
  // Raw bytes, from the slot.
  EXPECT_EQ(ListShort(p).text, "10 PRINT A;" + diamonds + ";" + diamonds + "\n20 PRINT " + diamonds + ",A\n");
}
