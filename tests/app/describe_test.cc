#include "app/describe.h"

#include <gtest/gtest.h>

#include <string>

#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kOptions[] =
    "{\"options\": [\"-help\", \"-?\", \"-verbose\", \"-v\", \"-atari\", \"-short\", \"-noinverse\", "
    "\"-bxl\", "
    "\"-bxe\", \"-tbs\", \"-auto\", \"-list\", \"-utf8\", \"-ansi\", \"-salvage\", \"-batch\", \"-j\", "
    "\"-tokenize\", \"-json\", \"-q\"], "
    "\"source\": ";

Program Turbo() {
  Program p;
  p.names = {"A"};
  // 0x41 alone: Turbo Basic's ENDIF, which no other dialect reads so.
  p.lines = {Line(10, {S(0x41)}), Line(20, {S(kPrint, Var(0))})};
  return p;
}

}  // namespace

TEST(DescribeSource, OptionsAlone) {
  EXPECT_EQ(DescribeSource(nullptr, false), std::string(kOptions) + "null}");
}

TEST(DescribeSource, ProgramsOtherFilesAndMissingOnes) {
  ScratchDir dir;
  dir.Write("t.bas", Turbo().Build());
  dir.Write("junk.bin", Bytes{0xFF, 0xFF, 0x00, 0x20, 0x10, 0x20});
  EXPECT_EQ(DescribeSource("t.bas", false),
            std::string(kOptions) +
                "{\"path\": \"t.bas\", \"kind\": \"program\", \"basic\": true, "
                "\"dialect\": \"Turbo Basic\"}}");
  // Not a program: no dialect either, as the header step refuses it.
  EXPECT_EQ(DescribeSource("junk.bin", false),
            std::string(kOptions) +
                "{\"path\": \"junk.bin\", \"kind\": \"program\", \"basic\": "
                "false, \"dialect\": null}}");
  EXPECT_EQ(DescribeSource("nothing\"here", false),
            std::string(kOptions) + "{\"path\": \"nothing\\\"here\", \"kind\": \"missing\"}}");
}

TEST(DescribeSource, ImagesWithTheirEntries) {
  ScratchDir dir;
  Dos2Disk disk;
  const Bytes program = Turbo().Build();
  disk.AddFile("TB.BAS", program);
  disk.AddFile("NOTES.TXT", Bytes(300, 'x'));
  // Cut short: the header is a program's, but the file is shorter than it says.
  PlacedFile cut = disk.AddFile("CUT.BAS", Bytes(program.begin(), program.end() - 4));
  (void)cut;
  dir.Write("d.atr", disk.disk.Atr());
  const std::string entries =
      "[{\"path\": \"TB.BAS\", \"size\": " + std::to_string(program.size()) +
      ", \"basic\": true, \"dialect\": \"Turbo Basic\", \"sound\": true, \"remarks\": \"\"}, "
      "{\"path\": \"NOTES.TXT\", \"size\": 300, \"basic\": false, \"dialect\": null, \"sound\": true, "
      "\"remarks\": \"\"}, {\"path\": \"CUT.BAS\", \"size\": " +
      std::to_string(program.size() - 4) +
      ", \"basic\": true, \"dialect\": null, \"sound\": true, \"remarks\": \"\"}]";
  EXPECT_EQ(DescribeSource("d.atr", false),
            std::string(kOptions) +
                "{\"path\": \"d.atr\", \"kind\": \"image\", \"readable\": true, \"entries\": " + entries +
                "}}");
  // Salvaged, the cut one is looked into too.
  EXPECT_NE(DescribeSource("d.atr", true)
                .find("\"path\": \"CUT.BAS\", \"size\": " + std::to_string(program.size() - 4) +
                      ", \"basic\": true, \"dialect\": \"Turbo Basic\""),
            std::string::npos);
  dir.Write("bad.atr", Bytes{0x96, 0x02, 0x00});
  EXPECT_EQ(DescribeSource("bad.atr", false),
            std::string(kOptions) + "{\"path\": \"bad.atr\", \"kind\": \"image\", \"readable\": false}}");
}
