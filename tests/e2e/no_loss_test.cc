// Nothing a user has is lost by a slip: files named as the listing or the
// program file that are worth more than what would replace them, what
// stands at the names the tool writes, inputs far beyond any program,
// lines that nest without end, and the command line's habits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/banner.h"
#include "support/batch_output.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kAnotherFile = "hint: name another file, or remove this one first\n";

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
      "turbo.txt:1:9: error: expected \"=\"; line 10 kept as a syntax error\n"
      "turbo.txt:2:7: error: expected \":\" or the end of the line; line 20 kept as a syntax error\n"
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
       kLong + "hint: 'twin.bas' is ignored: a run lists one source file, into the file named after it\n" +
           Refused("other.bas", "a BASIC program"),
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
       kShort + twoErrors + "Output file 'prog.bas' kept as it was: not every line tokenized\n" +
           "hint: mend the lines reported, or name a new file to get the program with them kept as syntax "
           "errors, as ENTER keeps them\n",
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
       kShort + "deep.txt:1:1: error: line 10 nests operands more than 1000 deep, skipped\n"
                "deep.txt:2:1: error: line 20 nests operands more than 1000 deep, skipped\n"
                "deep.txt:3:1: error: line 30 nests operands more than 1000 deep, skipped\n"
                "deep.txt:4:1: error: line 40 nests operands more than 1000 deep, skipped\n"
                "Lines reported: 4\n"
                "Done!\n",
       {{"new.bas", "*"}}},
      // What the tokenizer does not replace.
      {"an image without :PATH",
       {"-tokenize", "print.txt", "disk.atr"},
       1,
       "",
       kShort + "Output file 'disk.atr' is a disk image; not replaced\n" +
           "hint: a program goes into a disk image as IMAGE:PATH\n",
       {}},
      {"an image that is not there",
       {"-tokenize", "print.txt", "new.atr:X.BAS"},
       1,
       "",
       kShort + "No disk image 'new.atr' to write the program into\nhint: make one with: listomat -new KIND "
                "new.atr\n",
       {}},
      {"a file with another name",
       {"-tokenize", "print.txt", "twin.bas"},
       1,
       "",
       kShort + "Output file 'twin.bas' has other hard links; not replaced\n" + kAnotherFile,
       {}},
      {"a read-only file",
       {"-tokenize", "print.txt", "readonly.bas"},
       1,
       "",
       kShort + "Output file 'readonly.bas' is read-only; not replaced\n" + kAnotherFile,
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
      {"- after --",
       {"-short", "--", "-"},
       1,
       "",
       kLong + "Can't open input file '-'\nhint: the system says: " + strerror(ENOENT) + "\n",
       {}},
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

namespace {

// A file of `size` bytes that holds `head` and then nothing written: it
// takes no room on the disk.
void WriteSparse(const char* name, const std::string& head, off_t size) {
  const int handle = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(write(handle, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(ftruncate(handle, size), 0);
  close(handle);
}

std::vector<std::string> Names(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& file : FolderTree(root)) names.push_back(file.first);
  return names;
}

}  // namespace

// What stands where a batch writes, inputs beyond any program, and names
// that would speak to the terminal.
TEST(NoLoss, BatchRuns) {
  const std::string summary =
      "Batch: %s programs listed (%s intact, 0 damaged); refused 0, other %s, empty 0, "
      "skipped 0, unreadable %s, unwritten %s\n";
  auto Summary = [&](const char* listed, const char* other, const char* unreadable, const char* unwritten) {
    char text[256];
    snprintf(text, sizeof text, summary.c_str(), listed, listed, other, unreadable, unwritten);
    return std::string(text);
  };
  ScratchDir dir;
  dir.Write("victim", std::string("keep"));
  for (const char* name : {"a.bas", "b.bas", "c.bas"}) dir.Write(name, Hello(name));
  ASSERT_EQ(mkdir("games", 0700), 0);
  dir.Write("games/d.bas", Hello("D"));
  ASSERT_EQ(mkdir("elsewhere", 0700), 0);
  ASSERT_EQ(mkdir("out", 0700), 0);
  ASSERT_EQ(symlink("../victim", "out/a.bas.lst%part"), 0);
  ASSERT_EQ(symlink("../victim", "out/b.bas.lst"), 0);
  ASSERT_EQ(mkfifo("out/c.bas.lst%part", 0600), 0);
  ASSERT_EQ(symlink("../elsewhere", "out/games"), 0);

  ToolResult r = RunTool({"-batch", "-short", "out", "a.bas", "b.bas", "c.bas", "games"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            kLong +
                "1 a.bas\n"
                "Can't write output file 'out/a.bas.lst': 'out/a.bas.lst%part' is in the way\n"
                "2 b.bas\n"
                "3 c.bas\n"
                "Can't write output file 'out/c.bas.lst': 'out/c.bas.lst%part' is in the way\n"
                "4 games/d.bas\n"
                "Can't create output folder 'out/games': 'out/games' is a symbolic link, not followed\n" +
                Summary("1", "0", "0", "3"));
  EXPECT_EQ(dir.Read("victim"), "keep");
  EXPECT_TRUE(Names("elsewhere").empty());
  struct stat status;
  ASSERT_EQ(lstat("out/b.bas.lst", &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(dir.Read("out/b.bas.lst"), "10 PRINT \"b.bas\"\n");

  // A file far larger than a program, whatever its first bytes: said, not
  // read. In a batch it is a row of its own.
  WriteSparse("huge.bin", PrintOne(), off_t{20} << 30);
  WriteSparse("big.bin", PrintOne(), off_t{300} << 20);
  for (const char* name : {"huge.bin", "big.bin"}) {
    SCOPED_TRACE(name);
    const std::string size = std::string(name) == "huge.bin" ? "21474836480" : "314572800";
    r = RunTool({"-short", name});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kLong + "Input file '" + name + "' is " + size +
                         " bytes, far more than any BASIC program holds; not listed\n");
    r = RunTool({"-batch", "big", name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kShort + "1 " + name + "\n" + Summary("0", "1", "0", "0"));
    EXPECT_EQ(dir.Read("big/index.tsv"), "source\tinner\tdialect\tbytes\tlines\tstate\tmessage\tlisting\n" +
                                             std::string(name) + "\t\t\t" + size +
                                             "\t\tother\tfar more bytes than any BASIC program holds\t\n");
  }

  // A name that holds control characters reaches standard error as the
  // index writes it.
  r = RunTool({"-batch", "named", "a\x1B]0;x\x07.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, kShort + "Can't open input file 'a?]0;x?.bas'\n" + Summary("0", "0", "1", "0"));
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
const bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif
#else
const bool kSanitized = false;
#endif

// The tool itself, started in the working folder with standard output
// and standard error into files (or standard error into `errPipe`);
// `prepare` runs in the child before the tool starts.
pid_t Start(const std::vector<std::string>& args, void (*prepare)(), int errPipe = -1) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  const int err = errPipe >= 0 ? errPipe : open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  dup2(out, 1);
  dup2(err, 2);
  if (prepare) prepare();
  std::vector<char*> argv;
  std::string tool = LISTOMAT_TOOL;
  argv.push_back(&tool[0]);
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

// A batch stopped from outside removes its temporary files and leaves the
// old index, which still names the old listings.
TEST(NoLoss, AStoppedBatchLeavesNoTemporaryFile) {
  for (int stop : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(stop);
    ScratchDir dir;
    // So many inputs of such long names that the progress fills the pipe,
    // which is not read: the batch waits there, its index half written,
    // until it is stopped.
    ASSERT_EQ(mkdir("in", 0700), 0);
    const std::string program = Hello("A");
    for (int i = 0; i < 400; ++i) dir.Write("in/" + std::string(240, 'a') + std::to_string(i), program);
    ASSERT_EQ(mkdir("out", 0700), 0);
    dir.Write("out/index.tsv", std::string("the old index\n"));
    const std::vector<std::string> args = {"-batch", "-short", "out", "in"};
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = Start(args, nullptr, pipeEnds[1]);
    close(pipeEnds[1]);
    int waiting = 0;
    for (int i = 0; i < 1000 && waiting < 60000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ioctl(pipeEnds[0], FIONREAD, &waiting);
    }
    EXPECT_GE(waiting, 60000);
    EXPECT_TRUE(dir.Exists("out/index.tsv%part"));
    kill(child, stop);
    const int status = Wait(child);
    close(pipeEnds[0]);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, stop);
    EXPECT_EQ(dir.Read("out/index.tsv"), "the old index\n");
    for (const std::string& name : Names(dir.Path() + "/out"))
      EXPECT_EQ(name.find("%part"), std::string::npos) << name;
  }
}

namespace {

// No thread but the first: a user of its own (when run as the system's
// administrator, whom no limit binds) allowed one process.
void OneProcessOnly() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
  struct rlimit one = {1, 1};
  if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(125);
}

void LittleMemory() {
  struct rlimit little = {48 << 20, 48 << 20};
  if (setrlimit(RLIMIT_AS, &little) != 0) _exit(125);
}

}  // namespace

// A batch whose threads the system will not start lists on its own.
TEST(NoLoss, ABatchWithoutThreadsListsOnItsOwn) {
  if (kSanitized)
    GTEST_SKIP() << "the leak checker starts a thread of its own at exit, which the limit forbids";
  ScratchDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  dir.Write("a.bas", Hello("A"));
  dir.Write("b.bas", Hello("B"));
  const pid_t child = Start({"-batch", "-short", "-j", "4", "out", "a.bas", "b.bas"}, OneProcessOnly);
  const int status = Wait(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("stderr.txt"),
            kLong +
                "1 a.bas\n2 b.bas\nBatch: 2 programs listed (2 intact, 0 damaged); "
                "refused 0, other 0, empty 0, skipped 0, unreadable 0, unwritten 0\n");
  EXPECT_EQ(dir.Read("out/a.bas.lst"), "10 PRINT \"A\"\n");
  EXPECT_EQ(dir.Read("out/b.bas.lst"), "10 PRINT \"B\"\n");
}

// Memory that runs out ends the run with the tool's own message.
TEST(NoLoss, MemoryThatRunsOutIsSaid) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
  ScratchDir dir;
  WriteSparse("long.txt", "10 PRINT 1\n", off_t{60} << 20);
  const int status = Wait(Start({"-tokenize", "long.txt", "prog.bas"}, LittleMemory));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.Read("stdout.txt"), "Not enough memory!\n");
  EXPECT_FALSE(dir.Exists("prog.bas"));
}
