#include "app/list_program.h"

#include "app/banner.h"
#include "app/detection.h"
#include "app/header.h"
#include "app/stages.h"
#include "program/layout.h"
#include "vars/names.h"

namespace {

int Ended(ProgramOutcome* outcome, ProgramOutcome::End end) {
  if (outcome) outcome->end = end;
  return end == ProgramOutcome::End::kListed ? 0 : 1;
}

}  // namespace

int ListProgram(CGenFile& input, int32_t inputLength, RunSettings& settings, CListing& listing,
                CMessages& messages, const char* sourcePath, ProgramOutcome* outcome, CFindings* findings) {
  if (settings.atariOutput) settings.fullOutput = false;
  if (settings.fullOutput) {
    listing.Text(kLongBanner);
    listing.Printf("Input file: %s\n\n", sourcePath);
  }
  if (settings.detectDialect) DetectRunDialect(input, inputLength, settings, messages);

  ProgramLayout layout;
  const char* refusal = nullptr;
  const int read = ReadHeader(input, inputLength, settings, listing, messages, layout, &refusal);
  if (outcome) {
    outcome->headerRead = true;
    outcome->layout = layout;
  }
  if (!read) {
    if (outcome) outcome->refusal = refusal;
    return Ended(outcome, ProgramOutcome::End::kRefused);
  }
  CVariableNames names;
  uint32_t programLines = 0;
  if (!ListStages(input, layout, settings, listing, messages, names, &programLines, findings))
    return Ended(outcome, ProgramOutcome::End::kNoMemory);
  if (outcome) outcome->programLines = programLines;

  if (findings && outcome && messages.DamageNoted() && !settings.detectDialect)
    outcome->suggested = SuggestDialect(input, inputLength, settings);
  input.Close();
  if (messages.DamageNoted()) messages.Warn("File may contain some errors!\n");
  if (!listing.Finish()) {
    messages.Report("Can't write output file '%s'\n", listing.Name());
    return Ended(outcome, ProgramOutcome::End::kUnwritten);
  }
  if (!settings.quiet) messages.Note("Done!\n");
  return Ended(outcome, ProgramOutcome::End::kListed);
}
