// Random programs of every dialect, built from token streams as the
// interpreters store typed lines: listed in UTF-8, plain and in the LIST
// form, and tokenized again, they come back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/random_program.h"
#include "support/tool_runner.h"

using namespace fixture;

TEST(TokenizeProperty, RandomProgramsComeBackByteForByte) {
  ScratchDir dir;
  struct Row {
    Dialect dialect;
    const char* option;
  };
  const Row rows[] = {{AtariBasic, nullptr}, {TurboBasic, "-tbs"}, {BasicXL, "-bxl"}, {BasicXE, "-bxe"}};
  for (const Row& row : rows) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Program p = RandomProgram(row.dialect, seed);
      const Bytes file = p.Build();
      dir.Write("orig.bas", file);
      for (bool listForm : {false, true}) {
        SCOPED_TRACE(std::string(DialectName(row.dialect)) + " seed " + std::to_string(seed) +
                     (listForm ? " -list" : ""));
        std::vector<std::string> options = {"-utf8"};
        if (row.option) options.push_back(row.option);
        if (listForm) options.push_back("-list");
        std::vector<std::string> list = {"-short"};
        list.insert(list.end(), options.begin(), options.end());
        list.insert(list.end(), {"orig.bas", "prog.txt"});
        ToolResult listed = RunTool(list);
        ASSERT_EQ(listed.status, 0) << listed.err;
        std::vector<std::string> tokenize = {"-tokenize"};
        tokenize.insert(tokenize.end(), options.begin(), options.end());
        tokenize.insert(tokenize.end(), {"prog.txt", "prog.bas"});
        ToolResult made = RunTool(tokenize);
        EXPECT_EQ(made.status, 0) << made.err;
        std::string back = dir.Read("prog.bas");
        EXPECT_EQ(Bytes(back.begin(), back.end()), file) << dir.Read("prog.txt");
        if (HasFailure()) return;
      }
    }
  }
}
