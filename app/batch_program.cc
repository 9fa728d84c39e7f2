#include "app/batch_program.h"

#include <cstdio>

#include "app/list_program.h"
#include "context/listing.h"
#include "context/messages.h"
#include "dialect/dialect.h"
#include "stream/safe_file.h"

namespace {

BatchRow Unwritten(BatchRow row, const std::string& path, const std::string& why = "") {
  row.state = BatchState::kUnwritten;
  row.message = "Can't write output file '" + path + "'" + (why.empty() ? "" : ": " + why);
  row.report = row.message + "\n";
  return row;
}

}  // namespace

BatchRow ListBatchProgram(BatchProgram& program, const RunSettings& base, const std::string& outputFolder,
                          CBatchCleanup& cleanup) {
  BatchRow row = program.row;
  CSafeFile file;
  if (!cleanup.Create(file, outputFolder, program.row.listing, kPartialSuffix))
    return Unwritten(row, program.listingPath, file.Why());
  // The listing hands over whole pieces, which a stdio buffer would only
  // copy again (a third of a batch's time on all cores).
  setvbuf(file.Stream(), nullptr, _IONBF, 0);

  RunSettings settings = base;
  std::string collected;
  CMessages messages(nullptr);
  messages.CollectInto(&collected);
  ProgramOutcome outcome;
  bool written;
  {
    // The file's stream is flushed here; the safe file closes it.
    CListing listing(file.Stream(), false, program.listingPath.c_str(), settings.textForm);
    ListProgram(*program.input, program.input->GetLength(), settings, listing, messages,
                program.source.c_str(), &outcome);
    written = listing.Finish();
  }
  program.input.reset();
  if (!written || outcome.end == ProgramOutcome::End::kUnwritten) {
    cleanup.Discard(file);
    return Unwritten(row, program.listingPath);
  }
  // What stands at the listing's name, a folder say, is replaced or not.
  if (!cleanup.Commit(file)) return Unwritten(row, program.listingPath);

  switch (outcome.end) {
    case ProgramOutcome::End::kRefused:
      row.state = BatchState::kRefused;
      row.message = outcome.refusal ? outcome.refusal : "";
      // A broken chain is why, most likely.
      if (!program.chainDamage.empty()) row.message += " (" + program.chainDamage + ")";
      row.lines = 0;
      row.report = program.source + ": " + row.message + "\n";
      return row;
    case ProgramOutcome::End::kNoMemory:
      row.state = BatchState::kRefused;
      row.message = "Not enough memory!";
      row.lines = 0;
      row.report = program.source + ": " + row.message + "\n";
      return row;
    default:
      break;
  }
  row.dialect = DialectName(settings.dialect);
  row.lines = outcome.programLines;
  // The chain broke before anything was listed.
  if (!program.chainDamage.empty() || messages.DamageNoted()) {
    row.state = BatchState::kDamaged;
    row.message = !program.chainDamage.empty() ? program.chainDamage : messages.FirstDamage();
  } else {
    row.state = BatchState::kIntact;
  }
  return row;
}
