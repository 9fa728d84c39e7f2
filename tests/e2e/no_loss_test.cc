// Nothing a user has is lost by a slip: files named as the listing or the
// program file that are worth more than what would replace them, what
// stands at the names the tool writes, inputs far beyond any program,
// lines that nest without end, and the command line's habits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kShort = kShortBanner;
const std::string kLong = kLongBanner;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// 10 PRINT 1, as SAVE "D:PROG.BAS" writes it.
std::string PrintOne() {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  p.immediate = {Line(32768, {S(kSave, Str("D:PROG.BAS"))})};
  return Text(p.Build());
}

std::string Hello(const std::string& text) {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = {Line(10, {S(kPrint, Str(text))})};
  return Text(p.Build());
}

// A statement no dialect knows.
std::string Unknown() {
  Program p;
  p.lines = {Line(10, {S(0x6F)})};
  return Text(p.Build());
}

std::string Disk() {
  Dos2Disk d;
  uint32_t demos = d.AddDirectory("DEMOS");
  const std::string program = PrintOne();
  d.AddFile("LANDER.BAS", Bytes(program.begin(), program.end()), 0x42, demos);
  return Text(d.disk.Atr());
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// The hint that follows a listing file refused.
std::string Refused(const std::string& name, const char* what) {
  return "Output file '" + name + "' is " + what + "; not overwritten\n" +
         "hint: a second name is the listing file; list several programs with -batch OUTDIR FILE..., or "
         "remove '" +
         name + "' first\n";
}

// Every case starts from these files.
std::map<std::string, std::string> Files() {
  return {
      {"prog.bas", PrintOne()},
      {"other.bas", Hello("B")},
      {"disk.atr", Disk()},
      {"notes.xfd", "notes, not a disk\n"},
      {"old.lst", "an old listing\n"},
      {"turbo.txt", "10 PROC A\n20 ENDPROC\n"},
      {"print.txt", "10 PRINT 1\n"},
      {"bom.txt",
       "\xEF\xBB\xBF"
       "10 PRINT 1\n"},
      {"bom.atr.txt",
       "\xEF\xBB\xBF"
       "10 PRINT 1\x9B"},
      {"deep.txt", "10 A=" + Repeated("(", 80000) + "1" + Repeated(")", 80000) +
                       "\n20 A=" + Repeated("-", 200000) + "1\n30 A=" + Repeated("NOT ", 200000) +
                       "1\n40 A=" + Repeated("SIN(", 200000) + "1" + Repeated(")", 200000) +
                       "\n50 PRINT 1\n"},
      {"-x.bas", Hello("X")},
      {"twin.bas", PrintOne()},
      {"readonly.bas", PrintOne()},
      {"bad.bas", Unknown()},
  };
}

struct Case {
  const char* what;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
  // Files as they must be after the run ("*": there, whatever it holds);
  // every other file of Files() must be as it was.
  std::map<std::string, std::string> after;
};

}  // namespace

TEST(NoLoss, WholeRuns) {
  const std::string usage = RunTool({"-help"}).out;
  const std::string title = kShort.substr(0, kShort.size() - 1);
  const std::string twoErrors =
      "Line 10, column 9: expected \"=\"; kept as a syntax error\n"
      "Line 20, column 7: expected \":\" or the end of the line; kept as a syntax error\n"
      "Every line tokenizes as Turbo Basic (option -tbs)\n"
      "Lines reported: 2\n";
  const std::vector<Case> cases = {
      // The lister never truncates a program or a disk image.
      {"a program as the listing",
       {"-short", "prog.bas", "other.bas"},
       1,
       "",
       kLong + Refused("other.bas", "a BASIC program"),
       {}},
      {"a glob's worth of names",
       {"-short", "prog.bas", "other.bas", "twin.bas"},
       1,
       "",
       kLong + Refused("other.bas", "a BASIC program"),
       {}},
      {"an image as the listing",
       {"prog.bas", "disk.atr"},
       1,
       "",
       kShort + Refused("disk.atr", "a disk image"),
       {}},
      {"an image by its name",
       {"-atari", "prog.bas", "notes.xfd"},
       1,
       "",
       kShort + Refused("notes.xfd", "a disk image"),
       {}},
      {"a text is replaced",
       {"-short", "prog.bas", "old.lst"},
       0,
       "",
       kLong + "Done!\n",
       {{"old.lst", "10 PRINT 1\n"}}},
      // The tokenizer keeps a file unless every line tokenized.
      {"a Turbo text over a program",
       {"-tokenize", "turbo.txt", "prog.bas"},
       1,
       "",
       kShort + twoErrors + "Output file 'prog.bas' kept as it was: not every line tokenized\n",
       {}},
      {"a Turbo text into a new file",
       {"-tokenize", "turbo.txt", "new.bas"},
       1,
       "",
       kShort + twoErrors + "Done!\n",
       {{"new.bas", "*"}}},
      {"a text that tokenizes replaces",
       {"-tokenize", "print.txt", "prog.bas"},
       0,
       "",
       kShort + "Done!\n",
       {{"prog.bas", PrintOne()}}},
      {"a byte order mark",
       {"-tokenize", "bom.txt", "prog.bas"},
       0,
       "",
       kShort + "Done!\n",
       {{"prog.bas", PrintOne()}}},
      {"a byte order mark, Atari text",
       {"-tokenize", "-atari", "bom.atr.txt", "prog.bas"},
       0,
       "",
       kShort + "Done!\n",
       {{"prog.bas", PrintOne()}}},
      {"nesting without end",
       {"-tokenize", "deep.txt", "new.bas"},
       1,
       "",
       kShort + "Line 10: operands nested more than 1000 deep, skipped\n"
                "Line 20: operands nested more than 1000 deep, skipped\n"
                "Line 30: operands nested more than 1000 deep, skipped\n"
                "Line 40: operands nested more than 1000 deep, skipped\n"
                "Lines reported: 4\n"
                "Done!\n",
       {{"new.bas", "*"}}},
      // What the tokenizer does not replace.
      {"an image without :PATH",
       {"-tokenize", "print.txt", "disk.atr"},
       1,
       "",
       kShort + "Output file 'disk.atr' is a disk image; not replaced\n",
       {}},
      {"an image that is not there",
       {"-tokenize", "print.txt", "new.atr:X.BAS"},
       1,
       "",
       kShort + "No disk image 'new.atr' to write the program into\n",
       {}},
      {"a file with another name",
       {"-tokenize", "print.txt", "twin.bas"},
       1,
       "",
       kShort + "Output file 'twin.bas' has other hard links; not replaced\n",
       {}},
      {"a read-only file",
       {"-tokenize", "print.txt", "readonly.bas"},
       1,
       "",
       kShort + "Output file 'readonly.bas' is read-only; not replaced\n",
       {}},
      {"a symbolic link",
       {"-tokenize", "print.txt", "link.bas"},
       1,
       "",
       kShort + "Output file 'link.bas' is a symbolic link; not replaced\n",
       {}},
      {"a FIFO",
       {"-tokenize", "print.txt", "fifo.bas"},
       1,
       "",
       kShort + "Output file 'fifo.bas' is not a regular file; not replaced\n",
       {}},
      {"a device",
       {"-tokenize", "print.txt", "../../dev/null"},
       1,
       "",
       kShort + "Output file '../../dev/null' is not a regular file; not replaced\n",
       {}},
      {"a folder",
       {"-tokenize", "print.txt", "folder"},
       1,
       "",
       kShort + "Output file 'folder' is a folder; not replaced\n",
       {}},
      // The habits of the command line.
      {"--help", {"--help"}, 0, usage, "", {}},
      {"-h", {"-h", "prog.bas"}, 0, usage, "", {}},
      {"-help stays a failure", {"-help"}, 1, usage, "", {}},
      {"--version", {"--version"}, 0, title, "", {}},
      {"-tokenize --help", {"-tokenize", "--help"}, 0, usage, "", {}},
      {"-tokenize --version", {"-tokenize", "--version"}, 0, title, "", {}},
      {"-- ends the options", {"-short", "--", "-x.bas"}, 0, "10 PRINT \"X\"\n", kLong + "Done!\n", {}},
      {"- after --", {"-short", "--", "-"}, 1, "", kLong + "Can't open input file '-'\n", {}},
      {"a lone -", {"-"}, 1, "Invalid switch: -\n", "", {}},
      {"--short stays invalid", {"--short", "prog.bas"}, 1, "Invalid switch: --short\n", "", {}},
      {"-q", {"-q", "-short", "prog.bas"}, 0, "10 PRINT 1\n", "", {}},
      {"-q keeps the program's messages",
       {"-q", "-short", "bad.bas", "new.lst"},
       0,
       "",
       "Unknown command 6F!!!\nFile may contain some errors!\n",
       {{"new.lst", "*"}}},
      {"-tokenize -q", {"-tokenize", "-q", "print.txt", "prog.bas"}, 0, "", "", {{"prog.bas", PrintOne()}}},
      {"a backslash in an image path",
       {"-short", "disk.atr:DEMOS\\LANDER.BAS"},
       0,
       "10 PRINT 1\n",
       kLong + "Done!\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::map<std::string, std::string> files = Files();
    for (const auto& file : files) dir.Write(file.first, file.second);
    ASSERT_EQ(link("twin.bas", "twin2.bas"), 0);
    ASSERT_EQ(chmod("readonly.bas", 0444), 0);
    ASSERT_EQ(symlink("prog.bas", "link.bas"), 0);
    ASSERT_EQ(mkfifo("fifo.bas", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    for (const auto& file : files) {
      const auto changed = c.after.find(file.first);
      EXPECT_EQ(dir.Read(file.first), changed == c.after.end() ? file.second : changed->second) << file.first;
    }
    for (const auto& file : c.after) {
      EXPECT_TRUE(dir.Exists(file.first)) << file.first;
      if (file.second != "*") {
        EXPECT_EQ(dir.Read(file.first), file.second) << file.first;
      }
    }
    struct stat status;
    EXPECT_EQ(lstat("link.bas", &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(stat("fifo.bas", &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
  }
}
