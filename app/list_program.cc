#include "app/list_program.h"

#include <string>
#include <vector>

#include "app/banner.h"
#include "app/detection.h"
#include "app/header.h"
#include "app/options.h"
#include "app/stages.h"
#include "program/layout.h"
#include "vars/names.h"

namespace {

// Lines whose text holds a line feed come out broken in two: said, with
// the forms that keep the byte.
void ReportLineFeeds(const std::vector<unsigned>& lines, CMessages& messages) {
  const size_t kNamed = 8;
  std::string numbers;
  for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
    numbers += (i ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > kNamed) numbers += " and " + std::to_string(lines.size() - kNamed) + " more";
  messages.Warn("Line%s %s hold%s a line feed byte, which this listing writes as a line break\n",
                lines.size() > 1 ? "s" : "", numbers.c_str(), lines.size() > 1 ? "" : "s");
  messages.Hint("-atari or -utf8 writes it so that -tokenize reads the line back whole");
}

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
  StagesFound found;
  if (!ListStages(input, layout, settings, listing, messages, names, &found, findings))
    return Ended(outcome, ProgramOutcome::End::kNoMemory);
  if (outcome) outcome->programLines = found.programLines;

  // A batch names the dialect it took in its index; -auto took the best.
  std::optional<Dialect> suggested;
  if (messages.DamageNoted() && !settings.detectDialect && !settings.batch)
    suggested = SuggestDialect(input, inputLength, settings);
  if (outcome) outcome->suggested = suggested;
  input.Close();
  if (!found.lineFeedLines.empty()) ReportLineFeeds(found.lineFeedLines, messages);
  if (messages.DamageNoted()) {
    messages.Warn("File may contain some errors!\n");
    if (suggested) {
      messages.Hint("it lists without damage as %s: %s, or -auto to find the dialect",
                    DialectName(*suggested),
                    DialectOptionName(*suggested)[0] ? DialectOptionName(*suggested) : "no dialect option");
    }
  }
  if (!listing.Finish()) {
    messages.Report("Can't write output file '%s'\n", listing.Name());
    return Ended(outcome, ProgramOutcome::End::kUnwritten);
  }
  if (!settings.quiet) messages.Note("Done!\n");
  return Ended(outcome, ProgramOutcome::End::kListed);
}
