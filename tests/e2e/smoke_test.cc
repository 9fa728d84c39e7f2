#include <gtest/gtest.h>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

TEST(Smoke, ListsOneLineInShortOutput) {
  ScratchDir dir;
  Program p;
  p.lines = {Raw({0x0A, 0x00, 0x0A, 0x0A, 0x20, 0x0F, 0x02, 0x48, 0x49, 0x16})};
  dir.Write("hi.bas", p.Build());
  ToolResult r = RunTool({"-short", "hi.bas"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "10 PRINT \"HI\"\n");
  EXPECT_EQ(r.err.substr(r.err.size() - 6), "Done!\n");
}
