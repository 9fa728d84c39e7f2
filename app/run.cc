#include "app/run.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "app/banner.h"
#include "app/detection.h"
#include "app/header.h"
#include "app/options.h"
#include "app/stages.h"
#include "context/listing.h"
#include "context/settings.h"
#include "detok/dialects.h"
#include "stream/cfile.h"
#include "vars/names.h"

namespace {

void PrepareStandardStreams() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // Unbuffered, so that messages and a listing on standard output come out
  // in the order written when both go to one place.
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);
  // A closed pipe shows as a failed write, reported at the end, instead of
  // killing the process.
  signal(SIGPIPE, SIG_IGN);
}

// Whether path names the file open on handle: the same path, another
// spelling of it, a link to it.
bool IsSameFile(const char* path, int handle) {
  struct stat target, source;
  if (stat(path, &target) != 0 || fstat(handle, &source) != 0) return false;
  return target.st_dev == source.st_dev && target.st_ino == source.st_ino;
}

// Releases what a run leaves behind, however it ends.
struct RunCleanup {
  ~RunCleanup() {
    Settings().output = nullptr;
    FreeVariableNames();
    VariableNames().Clear();
  }
};

int ListProgram(CFile& input, CListing& listing, const char* sourcePath) {
  RunSettings& settings = Settings();
  if (settings.atariOutput) settings.fullOutput = false;
  if (settings.fullOutput) {
    listing.Text(kLongBanner);
    listing.Printf("Input file: %s\n\n", sourcePath);
  }
  if (settings.detectDialect) DetectRunDialect(input, input.GetLength());
  SelectDialectTables(settings.dialect);

  ProgramLayout layout;
  if (!ReadHeader(input, layout)) return 1;
  if (!ListStages(input, layout)) return 1;

  input.Close();
  if (settings.ErrorsFound) Report("File may contain some errors!\n");
  if (!listing.Finish()) {
    Report("Can't write output file '%s'\n", listing.Name());
    return 1;
  }
  Report("Done!\n");
  return 0;
}

}  // namespace

int RunListomat(int argc, char** argv) {
  PrepareStandardStreams();
  ResetRunSettings();
  VariableNames().Clear();
  RunCleanup cleanup;
  RunSettings& settings = Settings();

  // The caller's argv stays as it was.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  int count = argc;
  if (!ParseArguments(count, args.data())) return 1;
  if (count < 2) {
    PrintUsage(kUsageBanner);
    return 1;
  }
  const char* sourcePath = args[1];
  const char* listingPath = count > 2 ? args[2] : nullptr;

  Report("%s", settings.fullOutput ? kShortBanner : kLongBanner);

  CFile input;
  if (!input.Open(sourcePath)) {
    Report("Can't open input file '%s'\n", sourcePath);
    return 1;
  }

  FILE* stream = stdout;
  bool ownsStream = false;
  if (listingPath) {
    // Truncating the program we are about to read would lose it.
    if (IsSameFile(listingPath, input.GetHandle())) {
      Report("Output file '%s' is the input file\n", listingPath);
      return 1;
    }
    FILE* file = fopen(listingPath, settings.atariOutput ? "wb" : "w");
    if (file) {
      stream = file;
      ownsStream = true;
    } else {
      Report("Can't create output file '%s', writing to standard output\n", listingPath);
    }
  }
  CListing listing(stream, ownsStream, ownsStream ? listingPath : "standard output");
  settings.output = &listing;
  int status = ListProgram(input, listing, sourcePath);
  listing.Finish();
  settings.output = nullptr;
  return status;
}
