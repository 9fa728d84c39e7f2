// Runs the whole tool in this process, with standard output and standard
// error captured, inside a scratch folder. Paths given to the tool must be
// relative: an argument beginning with "/" is an option.
#pragma once

#include <string>
#include <vector>

#include "app/run.h"
#include "support/program_builder.h"

namespace fixture {

class ScratchDir;

struct ToolResult {
  int status = -1;
  std::string out;  // standard output (both streams when merged)
  std::string err;  // standard error (empty when merged)
  RunOutcome outcome;
};

// args do not include the program name.
ToolResult RunTool(const std::vector<std::string>& args);
// The text without its "hint: " lines.
std::string WithoutHints(const std::string& text);
// Standard output and standard error written into one file, in order.
ToolResult RunToolMerged(const std::vector<std::string>& args);
// Standard output on descriptor fd (closed when fd is negative), not
// captured; standard error captured.
ToolResult RunToolWithStdout(int fd, const std::vector<std::string>& args);

// A run whose listing goes to the file "out.lst" of the scratch folder:
// both streams and the listing file's bytes (empty when none was written).
struct Observed {
  ToolResult result;
  std::string listing;
};
Observed RunToolIntoListing(const std::vector<std::string>& args, const ScratchDir& dir);

// Runs the tool twice, the input held in memory and then read through its
// handle (see InputThroughHandle): "" when both give the same status,
// streams and listing file, else what differs. `memory` gets the first run.
std::string DifferenceThroughBothStreams(const std::vector<std::string>& args, const ScratchDir& dir,
                                         Observed* memory = nullptr);

// Standard error without the banner that opens every run (short or long).
std::string WithoutBanner(const std::string& err);

// One program listed in "-short" output with the given further options.
struct Listing {
  int status;
  std::string text;      // standard output: the listing
  std::string messages;  // standard error after the banner, without its hint lines
};
// Lists in short output: what the decoders write and say. The hints that
// follow their messages are left out of `messages` here, and tested apart.
Listing ListShort(const Program& program, const std::vector<std::string>& options = {});

// While it lives, the tool reads every input through its handle, as it
// does an input it cannot hold in memory.
class InputThroughHandle {
 public:
  InputThroughHandle();
  ~InputThroughHandle();
  InputThroughHandle(const InputThroughHandle&) = delete;
  InputThroughHandle& operator=(const InputThroughHandle&) = delete;
};

// A fresh folder that is the working directory while the object lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  void Write(const std::string& name, const Bytes& bytes) const;
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  const std::string& Path() const { return path; }

 private:
  std::string path;
  std::string previous;
};

}  // namespace fixture
