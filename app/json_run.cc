#include "app/json_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/detection.h"
#include "app/directory_view.h"
#include "app/image_commands.h"
#include "app/json_document.h"
#include "app/list_program.h"
#include "app/options.h"
#include "app/run_source.h"
#include "app/tokenize_run.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/settings.h"
#include "disk/report.h"
#include "stream/host_file.h"
#include "stream/host_stdio.h"

namespace {

void Usage(CRunDocument& document, CMessages& messages) {
  if (document.usageText.empty()) PrintUsage(kUsageBanner, messages);
  document.command = "usage";
  document.outcome = "usage";
  document.status = 1;
  document.usage = true;
  document.options = OptionNames();
}

// Whether the file's first bytes are a BASIC program's header; the stream
// is left at its start.
bool StartsLikeProgram(CGenFile& input, int32_t length) {
  uint8_t header[kHeaderSize];
  input.Seek(0, 0);
  int32_t count = 0;
  while (count < kHeaderSize && count < length) header[count++] = static_cast<uint8_t>(input.ReadByte());
  input.Seek(0, 0);
  return LooksLikeProgram(header, count);
}

void Directory(CRunDocument& document, ImageSource& image, bool salvage, CMessages& messages) {
  document.command = "directory";
  CRunDocument::Directory directory;
  directory.readable = true;
  bool lookedIntoAll = true;
  for (const DirectoryRow& row : DirectoryRows(image, salvage)) {
    JsonEntry entry;
    entry.path = row.file->path;
    entry.size = row.file->size;
    entry.sectors = row.file->sectors;
    entry.locked = row.file->locked;
    entry.basic = row.basic;
    entry.dialect = row.dialect;
    entry.sound = row.file->damage.IsSound();
    entry.lookedInto = row.lookedInto;
    entry.remarks = row.remarks;
    lookedIntoAll = lookedIntoAll && row.lookedInto;
    directory.entries.push_back(entry);
  }
  const DiskSummary summary = SummarizeDisk(image.Image(), image.Directory());
  directory.dos = summary.kind;
  if (summary.counted) directory.free = summary.free;
  directory.complete = !image.Directory().ReadInPart();
  document.directory = directory;
  ReportDirectoryLimits(image, lookedIntoAll, messages);
  document.status = 0;
  document.outcome = "listed";
}

void Program(CRunDocument& document, CRunSource& source, const RunSettings& asked, const char* path,
             CMessages& messages) {
  CGenFile& input = source.Program();
  const int32_t length = source.Length();
  document.source->size = static_cast<uint64_t>(length);
  document.source->basic = StartsLikeProgram(input, length);
  Dialect detected;
  document.hasDetected = true;
  if (FindProgramDialect(input, length, asked.salvage, &detected)) document.detectedDialect = detected;

  // Every table and range is read as full output reads them; the lines'
  // texts are cut out of a -utf8 listing held in memory.
  RunSettings settings = asked;
  settings.fullOutput = true;
  settings.atariOutput = false;
  settings.textForm = Utf8Plain;
  CListing listing(&document.listing, "the JSON document", Utf8Plain);
  ProgramOutcome outcome;
  document.status = ListProgram(input, length, settings, listing, messages, path, &outcome, &document);
  listing.Finish();

  document.hasDialect = true;
  document.dialect = outcome.headerRead ? ListedDialect(settings.dialect, outcome.layout) : settings.dialect;
  document.hasSuggested = true;
  document.suggestedDialect = outcome.suggested;
  if (outcome.headerRead) document.header = outcome.layout;
  document.damaged = messages.DamageNoted();
  switch (outcome.end) {
    case ProgramOutcome::End::kListed:
      document.outcome = "listed";
      document.listed = true;
      break;
    case ProgramOutcome::End::kRefused:
      document.outcome = "refused";
      break;
    case ProgramOutcome::End::kUnwritten:
      document.listed = true;
      document.outcome = "stopped";
      break;
    case ProgramOutcome::End::kNoMemory:
      document.outcome = "stopped";
      break;
  }
}

// `outPath` is cleared where the document must not go there.
void List(CRunDocument& document, const RunSettings& settings, const char* sourcePath, const char*& outPath,
          CMessages& messages) {
  document.source = CRunDocument::Source{sourcePath, "program", "", {}, {}};
  CRunSource source;
  if (!source.Open(sourcePath, settings.salvage, messages, false)) {
    document.source->kind = source.Missing() ? "missing" : "image";
    return;
  }
  if (source.InImage()) {
    document.source->kind = "image";
    document.source->inner = source.Image().InnerPath();
  }
  // Replacing the program we are about to read would lose it.
  if (outPath && HostIsSameFile(outPath, source.Handle())) {
    messages.Report("Output file '%s' is the input file\n", outPath);
    outPath = nullptr;
    return;
  }
  if (source.IsDirectory()) return Directory(document, source.Image(), settings.salvage, messages);
  Program(document, source, settings, sourcePath, messages);
}

void Tokenize(CRunDocument& document, const RunSettings& settings, const char* textPath,
              const char* programPath, CMessages& messages) {
  document.command = "tokenize";
  document.source = CRunDocument::Source{textPath, "text", "", {}, {}};
  TokenizedProgram made;
  document.status = RunTokenize(settings, textPath, programPath, messages, &made);
  document.hasDialect = true;
  document.dialect = made.dialect;
  if (settings.detectDialect) {
    document.hasDetected = true;
    document.detectedDialect = made.dialect;
  }
  document.hasSuggested = true;
  document.suggestedDialect = made.suggested;
  JsonProgram program;
  program.path = programPath;
  program.written = made.written;
  program.size = made.file.size();
  program.lines = made.lines;
  program.reported = made.reported;
  document.program = program;
  document.outcome = !made.written ? "stopped" : document.status == 0 ? "tokenized" : "tokenized-with-errors";
}

// -put, -get, -delete, -new: what they say is the document's diagnostics.
// A file copied onto standard output would share it with the document.
void ImageCommand(CRunDocument& document, const RunSettings& settings,
                  const std::vector<std::string>& arguments, CMessages& messages) {
  document.command = settings.put ? "put" : settings.get ? "get" : settings.erase ? "delete" : "new";
  if (!TakesArguments(settings, static_cast<int>(arguments.size()))) {
    Usage(document, messages);
    return;
  }
  if (settings.get && arguments.size() < 2) {
    messages.Tell("Option -json needs a file to copy -get's file into\n");
    return;
  }
  document.status = RunImageCommand(settings, arguments, messages);
  document.outcome = document.status == 0 ? "done" : "stopped";
}

// The document into `outPath`, or onto standard output where none is named
// or it cannot be created; false when it could not be written whole.
bool WriteDocument(CRunDocument& document, const char* outPath, CMessages& messages) {
  FILE* stream = stdout;
  if (outPath) {
    FILE* file = HostCreateStream(outPath);
    if (file) {
      stream = file;
    } else {
      messages.Report("Can't create output file '%s', writing to standard output\n", outPath);
    }
  }
  const std::string text = document.Text();
  bool written = fwrite(text.data(), 1, text.size(), stream) == text.size();
  written = (stream == stdout ? fflush(stream) : fclose(stream)) == 0 && written;
  return written;
}

}  // namespace

int RunJson(int argc, char** argv) {
  CRunDocument document;
  CMessages messages(nullptr);
  messages.CollectDiagnostics(&document.diagnostics);
  messages.CollectUsage(&document.usageText);
  messages.RecordDamage(&document.damage);

  RunSettings settings;
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  int count = argc;
  const char* outPath = nullptr;
  if (AsksFor(argc, argv, "tokenize")) document.command = "tokenize";
  const int parsed = ParseArguments(count, args.data(), settings, messages);
  if (parsed != 1) {
    if (settings.help) Usage(document, messages);
    // --help and --version answer what was asked: the run ends well. The
    // version is the document's own first member.
    if (parsed == kOptionsAnswered && !settings.help) {
      document.diagnostics.clear();
      document.command = "usage";
      document.outcome = "usage";
    }
    if (parsed == kOptionsAnswered) document.status = 0;
  } else if (AsksForImageCommand(settings)) {
    ImageCommand(document, settings, std::vector<std::string>(args.begin() + 1, args.begin() + count),
                 messages);
  } else if (settings.tokenize ? count != 3 : count < 2) {
    Usage(document, messages);
  } else if (settings.batch) {
    messages.Tell("Options -json and -batch exclude each other\n");
  } else if (settings.tokenize) {
    Tokenize(document, settings, args[1], args[2], messages);
  } else {
    outPath = count > 2 ? args[2] : nullptr;
    List(document, settings, args[1], outPath, messages);
  }
  if (!WriteDocument(document, outPath, messages)) return 1;
  return document.status;
}
