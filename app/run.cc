#include "app/run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/batch_run.h"
#include "app/directory_view.h"
#include "app/image_source.h"
#include "app/list_program.h"
#include "app/options.h"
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

// The program file: held in memory when it is a regular file that reads
// whole, read through its handle otherwise (a FIFO, a device, a file that
// does not read to its size), so that every input that opens lists.
struct ProgramInput {
  CMemFile memory;
  CFile disk;
  CGenFile* stream = nullptr;
  int32_t length = 0;
  int handle = -1;

  bool Open(const char* path) {
    if (!gInputThroughHandle && memory.Open(path)) {
      stream = &memory;
      length = memory.GetLength();
      handle = memory.GetHandle();
      return true;
    }
    if (!disk.Open(path)) return false;
    stream = &disk;
    length = disk.GetLength();
    handle = disk.GetHandle();
    return true;
  }
};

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
  if (AsksToTokenize(argc, argv)) return RunTokenize(argc, argv);
  RunSettings settings;
  // Until the listing is open, messages have nothing to push out first.
  CMessages messages(nullptr);

  // The caller's argv stays as it was.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  int count = argc;
  if (!ParseArguments(count, args.data(), settings, messages)) return 1;
  // A batch names its output folder and at least one input.
  if (count < (settings.batch ? 3 : 2)) {
    PrintUsage(kUsageBanner, messages);
    return 1;
  }
  const char* sourcePath = args[1];
  const char* listingPath = count > 2 ? args[2] : nullptr;

  messages.Report("%s", settings.fullOutput ? kShortBanner : kLongBanner);
  if (settings.batch)
    return RunBatch(settings, args[1], std::vector<std::string>(args.begin() + 2, args.begin() + count),
                    messages);

  ProgramInput input;
  ImageSource image;
  bool inImage = false;
  if (input.Open(sourcePath)) {
    const CMemFile* held = input.stream == &input.memory ? &input.memory : nullptr;
    if (IsDiskImageSource(sourcePath, held, input.handle)) {
      if (!image.Open(sourcePath, "", settings.salvage, messages, held)) return 1;
      inImage = true;
    }
  } else {
    // A path that names a file, even one that cannot be read, is that file.
    HostFileInfo info;
    std::string imagePath, innerPath;
    if (HostFileInfoOf(sourcePath, &info) || !SplitImagePath(sourcePath, &imagePath, &innerPath)) {
      messages.Report("Can't open input file '%s'\n", sourcePath);
      return 1;
    }
    if (!image.Open(imagePath, innerPath, settings.salvage, messages)) return 1;
    inImage = true;
  }
  const int sourceHandle = inImage ? image.GetHandle() : input.handle;

  FILE* stream = stdout;
  bool ownsStream = false;
  if (listingPath) {
    // Truncating the program we are about to read would lose it.
    if (HostIsSameFile(listingPath, sourceHandle)) {
      messages.Report("Output file '%s' is the input file\n", listingPath);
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
  CListing listing(stream, ownsStream, ownsStream ? listingPath : "standard output", settings.textForm);
  messages.FlushFirst(&listing);
  int status;
  ProgramOutcome program;
  if (inImage && image.IsDirectory()) {
    PrintDiskDirectory(image, settings.salvage, listing, messages);
    status = ListedDirectory(listing, messages);
  } else if (inImage) {
    status = ListProgram(image.Program(), image.Program().GetLength(), settings, listing, messages,
                         sourcePath, &program);
  } else {
    status = ListProgram(*input.stream, input.length, settings, listing, messages, sourcePath, &program);
  }
  listing.Finish();
  messages.FlushFirst(nullptr);
  outcome->damaged = messages.DamageNoted();
  outcome->stoppedAtHeader = program.end == ProgramOutcome::End::kRefused;
  return status;
}
