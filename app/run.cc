#include "app/run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/batch_run.h"
#include "app/directory_view.h"
#include "app/image_commands.h"
#include "app/image_source.h"
#include "app/json_run.h"
#include "app/list_program.h"
#include "app/listing_guard.h"
#include "app/options.h"
#include "app/run_source.h"
#include "app/tokenize_run.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "stream/cfile.h"
#include "stream/host_file.h"
#include "stream/host_stdio.h"
#include "stream/memfile.h"

namespace {

void PrepareStandardStreams() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  // Unbuffered, so that messages and a listing on standard output come out
  // in the order written when both go to one place.
  setvbuf(stdout, nullptr, _IONBF, 0);
  setvbuf(stderr, nullptr, _IONBF, 0);
  // Bytes as written; a closed pipe shows as a failed write, reported at
  // the end, instead of killing the process.
  PrepareHostStandardStreams();
}

bool gInputThroughHandle = false;

// The directory view ends without the closing messages of a listing.
int ListedDirectory(CListing& listing, CMessages& messages) {
  if (!listing.Finish()) {
    messages.Report("Can't write output file '%s'\n", listing.Name());
    return 1;
  }
  return 0;
}

}  // namespace

void SetInputThroughHandle(bool on) { gInputThroughHandle = on; }

int RunListomat(int argc, char** argv, RunOutcome* outcome) {
  PrepareStandardStreams();
  RunOutcome ignored;
  if (!outcome) outcome = &ignored;
  *outcome = RunOutcome();
  if (AsksFor(argc, argv, "json")) return RunJson(argc, argv);
  RunSettings settings;
  // Until the listing is open, messages have nothing to push out first.
  CMessages messages(nullptr);

  // The caller's argv stays as it was.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  int count = argc;
  const int parsed = ParseArguments(count, args.data(), settings, messages);
  if (parsed != 1) return parsed == kOptionsAnswered ? 0 : 1;
  if (AsksForImageCommand(settings)) {
    if (!TakesArguments(settings, count - 1)) {
      PrintUsage(kUsageBanner, messages);
      return 1;
    }
    if (!settings.quiet) messages.Banner(settings.fullOutput ? kShortBanner : kLongBanner);
    return RunImageCommand(settings, std::vector<std::string>(args.begin() + 1, args.begin() + count),
                           messages);
  }
  // -tokenize names a text and a program; a batch its output folder and at
  // least one input.
  if (settings.tokenize ? count != 3 : count < (settings.batch ? 3 : 2)) {
    PrintUsage(kUsageBanner, messages);
    return 1;
  }
  if (settings.tokenize) {
    if (!settings.quiet) messages.Banner(kShortBanner);
    return RunTokenize(settings, args[1], args[2], messages);
  }
  const char* sourcePath = args[1];
  const char* listingPath = count > 2 ? args[2] : nullptr;

  if (!settings.quiet) messages.Banner(settings.fullOutput ? kShortBanner : kLongBanner);
  // Names past the listing's are not read: a glob's worth of programs, say.
  if (!settings.batch && count > 3) {
    if (count == 4) {
      messages.Hint("'%s' is ignored: a run lists one source file, into the file named after it", args[3]);
    } else {
      messages.Hint(
          "'%s' and %d more names are ignored: a run lists one source file, into the file named "
          "after it (-batch lists many)",
          args[3], count - 4);
    }
  }
  if (settings.batch)
    return RunBatch(settings, args[1], std::vector<std::string>(args.begin() + 2, args.begin() + count),
                    messages);

  CRunSource source;
  if (!source.Open(sourcePath, settings.salvage, messages, gInputThroughHandle)) return 1;
  const int sourceHandle = source.Handle();

  FILE* stream = stdout;
  bool ownsStream = false;
  if (listingPath) {
    // Truncating the program we are about to read would lose it.
    if (HostIsSameFile(listingPath, sourceHandle)) {
      messages.Report("Output file '%s' is the input file\n", listingPath);
      return 1;
    }
    if (const char* what = WhatAListingWouldDestroy(listingPath)) {
      messages.Report("Output file '%s' is %s; not overwritten\n", listingPath, what);
      messages.Hint(
          "a second name is the listing file; list several programs with -batch OUTDIR FILE..., "
          "or remove '%s' first",
          listingPath);
      return 1;
    }
    FILE* file = HostCreateStream(listingPath);
    if (file) {
      stream = file;
      ownsStream = true;
    } else {
      messages.Report("Can't create output file '%s', writing to standard output\n", listingPath);
    }
  }
  // Atari bytes on a terminal would be commands to it: without a text form
  // asked for, a terminal gets the -utf8 form.
  if (!ownsStream && settings.textForm == AtasciiBytes && !settings.atariOutput && HostIsTerminal(stdout))
    settings.textForm = Utf8Plain;
  CListing listing(stream, ownsStream, ownsStream ? listingPath : "standard output", settings.textForm);
  messages.FlushFirst(&listing);
  int status;
  ProgramOutcome program;
  if (source.IsDirectory()) {
    PrintDiskDirectory(source.Image(), settings.salvage, listing, messages);
    status = ListedDirectory(listing, messages);
  } else {
    status =
        ListProgram(source.Program(), source.Length(), settings, listing, messages, sourcePath, &program);
  }
  listing.Finish();
  messages.FlushFirst(nullptr);
  outcome->damaged = messages.DamageNoted();
  outcome->stoppedAtHeader = program.end == ProgramOutcome::End::kRefused;
  return status;
}
