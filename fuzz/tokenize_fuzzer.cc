// The tokenizer over arbitrary text, and the lister over what it makes.
//
// Input layout: the first byte chooses how the text is read, the rest is
// the text:
//   bits 0-1  dialect: Atari BASIC, Turbo Basic, BASIC XL, BASIC XE
//   bits 2-3  layout: bytes with LF lines, 0x9B lines, UTF-8 (3 as 2)
//   bit 4     -auto
//
// Whatever program file comes out must list, in the dialect it was made
// for, with no damage reported ("***" in the listing, "File may contain
// some errors!") and a clean status.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/run.h"
#include "scratch.h"
#include "tokenize/tokenize.h"

namespace {

const char* const kScratchFiles[] = {"prog.bas", "out.lst", "err.txt", nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  EnterScratchFolder("listomat-tokenize-fuzz", kScratchFiles);
  const unsigned choice = data[0];
  static const Dialect kDialects[] = {AtariBasic, TurboBasic, BasicXL, BasicXE};
  static const TextLayout kLayouts[] = {TextLayout::kAtascii, TextLayout::kAtari, TextLayout::kUtf8,
                                        TextLayout::kUtf8};
  TokenizeOptions options;
  options.dialect = kDialects[choice & 3];
  options.layout = kLayouts[(choice >> 2) & 3];
  options.detect = (choice & 0x10) != 0;
  CMessages quiet(nullptr, true);
  TokenizedProgram program;
  if (!TokenizeText(data + 1, size - 1, options, "D:PROG.BAS", quiet, &program)) {
    if (!program.file.empty()) abort();
    return 0;
  }
  FILE* file = fopen("prog.bas", "wb");
  if (!file || fwrite(program.file.data(), 1, program.file.size(), file) != program.file.size()) abort();
  fclose(file);
  static const char* const kOptions[] = {nullptr, "-tbs", "-bxl", "-bxe"};
  std::vector<const char*> args = {"listomat", "-short"};
  if (kOptions[program.dialect & 3]) args.push_back(kOptions[program.dialect & 3]);
  args.push_back("prog.bas");
  args.push_back("out.lst");
  args.push_back(nullptr);
  // Standard error caught in a file: the lister says there whether it met
  // damage or unknown tokens ("***" in the listing itself may be text).
  fflush(stderr);
  int capture = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int savedStderr = dup(2);
  if (capture < 0 || savedStderr < 0 || dup2(capture, 2) < 0) abort();
  close(capture);
  int status = RunListomat(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()));
  fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  const std::string messages = Slurp("err.txt");
  if (status != 0 || messages.find("File may contain some errors!") != std::string::npos ||
      messages.find("Done!") == std::string::npos) {
    abort();
  }
  return 0;
}
