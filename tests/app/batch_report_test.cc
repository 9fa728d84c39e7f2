// The index and standard error of a batch, row by row: in the order of the
// rows' numbers however they come, progress on one line on a terminal.
#include "app/batch_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tool_runner.h"

using namespace fixture;

namespace {

BatchRow Reading(const std::string& path) {
  BatchRow row;
  row.indexed = false;
  row.reading = path;
  return row;
}

BatchRow ProgramRow(const std::string& source, BatchState state, const std::string& report = "") {
  BatchRow row;
  row.source = source;
  row.dialect = "Atari Basic";
  row.bytes = 20;
  row.lines = 2;
  row.state = state;
  row.listing = source + ".lst";
  row.report = report;
  return row;
}

const char kSummary[] =
    "Batch: 2 programs listed (1 intact, 1 damaged); refused 0, other 0, empty 0, skipped 0, unreadable 0, "
    "unwritten 0\n";

}  // namespace

TEST(CBatchReport, RowsInTheirOrderAndProgressOnOneLine) {
  ScratchDir dir;
  testing::internal::CaptureStderr();
  int status;
  {
    CBatchCleanup cleanup;
    CMessages messages(nullptr);
    CBatchReport report("", "index.tsv", cleanup, true, messages);
    ASSERT_TRUE(report.Opened());
    report.Put(1, ProgramRow("games/a.bas", BatchState::kIntact));
    EXPECT_FALSE(dir.Exists("index.tsv"));  // written under its partial name
    report.Put(3, Reading("c.bas"));
    report.Put(0, Reading("games/a.bas"));
    report.Put(2, ProgramRow("b.bas", BatchState::kDamaged, "b.bas: a report\n"));
    status = report.Close();
  }
  // "1 games/a.bas" is 13 characters; "2 c.bas" overwrites it with 6 blanks
  // and goes back; a report and the summary clear the line first.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("\r1 games/a.bas") + "\r             \r" +
                                                        "b.bas: a report\n" + "\r2 c.bas" + "\r       \r" +
                                                        kSummary);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("index.tsv"),
            "source\tinner\tdialect\tbytes\tlines\tstate\tmessage\tlisting\n"
            "games/a.bas\t\tAtari Basic\t20\t2\tintact\t\tgames/a.bas.lst\n"
            "b.bas\t\tAtari Basic\t20\t2\tdamaged\t\tb.bas.lst\n");
  EXPECT_FALSE(dir.Exists("index.tsv%part"));
}

// Off a terminal, progress is a line each; a longer name after a shorter
// one on a terminal needs no blanks.
TEST(CBatchReport, ProgressLinesOffATerminal) {
  ScratchDir dir;
  testing::internal::CaptureStderr();
  {
    CBatchCleanup cleanup;
    CMessages messages(nullptr);
    CBatchReport report("", "index.tsv", cleanup, false, messages);
    report.Put(0, Reading("a"));
    report.Put(1, Reading("games/b.atr"));
    report.Close();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string("1 a\n2 games/b.atr\n") +
                "Batch: 0 programs listed (0 intact, 0 damaged); refused 0, other 0, empty 0, skipped 0, "
                "unreadable 0, unwritten 0\n");
  testing::internal::CaptureStderr();
  {
    CBatchCleanup cleanup;
    CMessages messages(nullptr);
    CBatchReport report("", "index.tsv", cleanup, true, messages);
    report.Put(0, Reading("a"));
    report.Put(1, Reading("games/b.atr"));
    report.Close();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.substr(0, err.find("Batch:")), "\r1 a\r2 games/b.atr\r             \r");
}

// Control characters of a name never split a row.
TEST(CBatchReport, ControlCharactersInAFieldAreQuestionMarks) {
  BatchRow row = ProgramRow("tab\there\nx", BatchState::kOther);
  row.inner = std::string("\x7F\x01", 2);
  row.message = "line\rend";
  EXPECT_EQ(IndexLine(row), "tab?here?x\t??\tAtari Basic\t20\t2\tother\tline?end\ttab?here?x.lst\n");
}
