// Writes the benchmark's inputs into a folder, the largest programs the
// format holds, and lists each one in every output mode to check that it is
// intact:
//
//   atari.bas     Atari BASIC, STARP' at 0xFFFF: 128 variables whose names
//                 fill what the lines leave, 40 KB of lines, the SAVE line
//   turbo.bas     the same in Turbo Basic
//   xe-banks.bas  BASIC XE saved with extended memory: such a main program
//                 and four full banks (end word 0xFFFF, 0xBFFF bytes each)
//   tiny.bas      one line and three variables: the baseline for memory
//   inputs.tsv    per file: options, name table bytes, variables, lines
//
//   bench_inputs FOLDER
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_text.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

namespace {

using fixture::Bytes;

const size_t kTop = 0xFFFF;  // the highest STARP' a 16-bit pointer holds
const size_t kHeader = 14;
const size_t kCodeBytes = 40 * 1024;
const size_t kBankBytes = 0xFFFF - 0x4000;
const int kBanks = 4;

struct Input {
  std::string file;
  std::vector<std::string> options;
  Bytes bytes;
  size_t nameBytes = 0;  // the name table as the header gives it
  size_t variables = 0;
  size_t lines = 0;  // listed lines in short output
};

// The immediate-mode line a SAVE leaves behind.
Bytes SaveLine() { return fixture::Line(32768, {fixture::S(fixture::kSave, fixture::Str("D:BENCH.BAS"))}); }

fixture::Program Largest(bench::ProgramText& text, size_t& lines) {
  fixture::Program p;
  p.vntAddress = kHeader;  // addresses are file offsets: nothing wraps
  p.immediate = {SaveLine()};
  size_t values = 128 * 8;
  size_t nameBytes = kTop - kHeader - p.nameTableEnd.size() - values - kCodeBytes - p.immediate[0].size();
  text.MakeVariables(nameBytes, p.names, p.values);
  lines = text.MakeLines(kCodeBytes, p.lines);
  return p;
}

Input Make(const std::string& file, bench::Basic basic, uint32_t seed) {
  Input in;
  in.file = file;
  bench::ProgramText text(basic, seed);
  fixture::Program p = Largest(text, in.lines);
  if (basic == bench::Basic::Turbo) in.options = {"-tbs"};
  if (basic == bench::Basic::XE) {
    in.options = {"-bxe"};
    p.extended = true;
    for (int bank = 0; bank < kBanks; ++bank) {
      p.banks.emplace_back();
      in.lines += text.MakeLines(kBankBytes, p.banks.back());
    }
  }
  in.bytes = p.Build();
  in.nameBytes = p.NameTable().size();
  in.variables = p.values.size();
  size_t starp = in.bytes[12] | (in.bytes[13] << 8);
  if (starp != kTop) throw std::logic_error(file + ": STARP' is not at the top");
  return in;
}

Input Tiny() {
  fixture::Program p;
  p.names = {"I", "N$", "T("};
  p.values = {fixture::Scalar(0, "1"), fixture::StringVar(0x81, 1, 0, 2, 10),
              fixture::ArrayVar(0x41, 2, 10, 5, 0)};
  p.lines = {fixture::Line(10, {fixture::S(fixture::kPrint, fixture::Str("HI"))})};
  p.immediate = {SaveLine()};
  Input in;
  in.file = "tiny.bas";
  in.bytes = p.Build();
  in.nameBytes = p.NameTable().size();
  in.variables = p.values.size();
  in.lines = 1;
  return in;
}

size_t CountOf(const std::string& text, char c) {
  size_t n = 0;
  for (char x : text) n += x == c;
  return n;
}

std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// Lists the input in the three output modes; prints what is wrong.
bool ListsCleanly(const Input& in) {
  fixture::ScratchDir dir;
  dir.Write(in.file, in.bytes);
  bool ok = true;
  auto fail = [&](const char* mode, const std::string& why) {
    fprintf(stderr, "%s (%s): %s\n", in.file.c_str(), mode, why.c_str());
    ok = false;
  };
  auto clean = [&](const char* mode, const fixture::ToolResult& r, const std::string& listing) {
    if (r.status != 0) fail(mode, "exit status " + std::to_string(r.status));
    if (listing.find("***") != std::string::npos || r.out.find("***") != std::string::npos)
      fail(mode, "a \"***\" message");
    if (r.out.find("File may contain some errors!") != std::string::npos) fail(mode, "the closing warning");
    if (listing.find("Dupped varname") != std::string::npos) fail(mode, "a repeated name");
    if (r.out.size() < 6 || r.out.compare(r.out.size() - 6, 6, "Done!\n") != 0)
      fail(mode, "no \"Done!\" at the end");
  };

  fixture::ToolResult full = fixture::RunToolMerged(With(in.options, {in.file, "full.lst"}));
  clean("full", full, dir.Read("full.lst"));

  fixture::ToolResult shortRun = fixture::RunTool(With(in.options, {"-short", in.file}));
  fixture::ToolResult shortMerged = {shortRun.status, shortRun.out + shortRun.err, "", shortRun.outcome};
  clean("short", shortMerged, shortRun.out);
  if (CountOf(shortRun.out, '\n') != in.lines) {
    fail("short", std::to_string(CountOf(shortRun.out, '\n')) + " lines listed, " + std::to_string(in.lines) +
                      " made");
  }

  fixture::ToolResult atari = fixture::RunToolMerged(With(in.options, {"-atari", in.file, "atari.lst"}));
  std::string atariListing = dir.Read("atari.lst");
  clean("atari", atari, atariListing);
  if (CountOf(atariListing, static_cast<char>(0x9B)) != in.lines)
    fail("atari", "line ends do not match the lines made");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench_inputs FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  std::vector<Input> inputs = {
      Make("atari.bas", bench::Basic::Atari, 0x5EED0001),
      Make("turbo.bas", bench::Basic::Turbo, 0x5EED0002),
      Make("xe-banks.bas", bench::Basic::XE, 0x5EED0003),
      Tiny(),
  };

  // Written before the checks: those run in a scratch folder of their own.
  std::string table = "file\toptions\tname_bytes\tvariables\tlines\tsize\n";
  for (const Input& in : inputs) {
    if (!fixture::WriteFile(folder + "/" + in.file, in.bytes)) {
      fprintf(stderr, "bench_inputs: cannot write %s/%s\n", folder.c_str(), in.file.c_str());
      return 1;
    }
    std::string options;
    for (const std::string& o : in.options) options += (options.empty() ? "" : " ") + o;
    table += in.file + "\t" + options + "\t" + std::to_string(in.nameBytes) + "\t" +
             std::to_string(in.variables) + "\t" + std::to_string(in.lines) + "\t" +
             std::to_string(in.bytes.size()) + "\n";
  }
  if (!fixture::WriteFile(folder + "/inputs.tsv", Bytes(table.begin(), table.end()))) return 1;

  bool ok = true;
  for (const Input& in : inputs) ok = ListsCleanly(in) && ok;
  if (!ok) return 1;
  for (const Input& in : inputs) {
    printf("%-13s %7zu bytes, %4zu lines, %zu variables\n", in.file.c_str(), in.bytes.size(), in.lines,
           in.variables);
  }
  return 0;
}
