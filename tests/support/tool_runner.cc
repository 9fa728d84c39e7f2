#include "support/tool_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/banner.h"
#include "app/run.h"

namespace fixture {

namespace {

std::string Slurp(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char chunk[4096];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(got));
  return text;
}

int TempFile() {
  char name[] = "/tmp/listomat-capture-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  unlink(name);
  return fd;
}

// stdoutFd: kCapture to capture standard output, kClosed to run with it
// closed, or a descriptor to put there (what reaches it is not captured).
const int kCapture = -2;
const int kClosed = -1;

ToolResult Run(const std::vector<std::string>& args, bool merged, int stdoutFd = kCapture) {
  std::vector<std::string> storage;
  storage.push_back("listomat");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(&s[0]);
  argv.push_back(nullptr);

  fflush(stdout);
  fflush(stderr);
  int outFd = stdoutFd == kCapture ? TempFile() : -1;
  int errFd = merged && outFd >= 0 ? outFd : TempFile();
  int savedOut = dup(1);
  int savedErr = dup(2);
  if (outFd >= 0) {
    dup2(outFd, 1);
  } else if (stdoutFd == kClosed) {
    close(1);
  } else {
    dup2(stdoutFd, 1);
  }
  dup2(errFd, 2);

  ToolResult result;
  result.status = RunListomat(static_cast<int>(storage.size()), argv.data(), &result.outcome);

  fflush(stdout);
  fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  // A failed write to what stood on standard output is not the next run's.
  clearerr(stdout);
  if (outFd >= 0) {
    result.out = Slurp(outFd);
    close(outFd);
  }
  if (errFd != outFd) {
    result.err = Slurp(errFd);
    close(errFd);
  }
  return result;
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& args) { return Run(args, false); }
ToolResult RunToolMerged(const std::vector<std::string>& args) { return Run(args, true); }
ToolResult RunToolWithStdout(int fd, const std::vector<std::string>& args) {
  return Run(args, false, fd < 0 ? kClosed : fd);
}

std::string WithoutBanner(const std::string& err) {
  for (const std::string banner : {kLongBanner, kShortBanner}) {
    if (err.compare(0, banner.size(), banner) == 0) return err.substr(banner.size());
  }
  return err;
}

std::string WithoutHints(const std::string& text) {
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, 6, "hint: ") != 0) kept.append(text, at, end - at);
    at = end;
  }
  return kept;
}

Listing ListShort(const Program& program, const std::vector<std::string>& options) {
  ScratchDir dir;
  dir.Write("p.bas", program.Build());
  std::vector<std::string> args = {"-short"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("p.bas");
  ToolResult r = RunTool(args);
  return {r.status, r.out, WithoutHints(WithoutBanner(r.err))};
}

InputThroughHandle::InputThroughHandle() { SetInputThroughHandle(true); }
InputThroughHandle::~InputThroughHandle() { SetInputThroughHandle(false); }

ScratchDir::ScratchDir() {
  char name[] = "/tmp/listomat-test-XXXXXX";
  if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
  path = name;
  char* cwd = getcwd(nullptr, 0);
  previous = cwd ? cwd : ".";
  free(cwd);
  if (chdir(path.c_str()) != 0) throw std::runtime_error("chdir failed");
}

ScratchDir::~ScratchDir() {
  if (chdir(previous.c_str()) != 0) perror("chdir");
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

void ScratchDir::Write(const std::string& name, const Bytes& bytes) const {
  if (!WriteFile(path + "/" + name, bytes)) throw std::runtime_error("cannot write " + name);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  Write(name, Bytes(bytes.begin(), bytes.end()));
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream file(path + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool ScratchDir::Exists(const std::string& name) const {
  struct stat info;
  return stat((path + "/" + name).c_str(), &info) == 0;
}

Observed RunToolIntoListing(const std::vector<std::string>& args, const ScratchDir& dir) {
  unlink("out.lst");
  ToolResult result = RunTool(args);
  return {result, dir.Read("out.lst")};
}

namespace {

// "" when alike, else what differs and from which byte on.
std::string Difference(const char* what, const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return std::string(what) + " differs from byte " + std::to_string(at) + "; ";
}

}  // namespace

std::string DifferenceThroughBothStreams(const std::vector<std::string>& args, const ScratchDir& dir,
                                         Observed* memory) {
  Observed held = RunToolIntoListing(args, dir);
  Observed handle;
  {
    InputThroughHandle throughHandle;
    handle = RunToolIntoListing(args, dir);
  }
  if (memory) *memory = held;
  std::string differences;
  if (held.result.status != handle.result.status) differences += "the status differs; ";
  differences += Difference("standard output", held.result.out, handle.result.out);
  differences += Difference("standard error", held.result.err, handle.result.err);
  differences += Difference("the listing file", held.listing, handle.listing);
  return differences;
}

}  // namespace fixture
