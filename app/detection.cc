#include "app/detection.h"

#include "app/header.h"
#include "app/stages.h"
#include "context/listing.h"
#include "detect/detect.h"
#include "dialect/description.h"
#include "program/layout.h"

bool FindProgramDialect(CGenFile& input, int32_t fileLength, bool salvage, Dialect* chosen) {
  // The header step reads the header again from the start.
  input.Seek(0, 0);
  if (input.GetPosition() != 0) return false;
  // As the header step reads it in BASIC XE: a program with banks is BASIC XE.
  ProgramLayout l = ReadLayout(input, fileLength, BasicXE);
  if (!salvage && !LayoutAddsUp(l)) {
    input.Seek(0, 0);
    return false;
  }

  *chosen = l.extended ? BasicXE : DetectDialect(input, l, salvage);
  input.Seek(0, 0);
  return true;
}

namespace {

// Whether the program lists in `dialect` without any damage, writing
// nothing; `input` is left at its start.
bool ListsCleanly(CGenFile& input, int32_t fileLength, RunSettings settings, Dialect dialect) {
  settings.dialect = dialect;
  settings.detectDialect = false;
  settings.fullOutput = false;
  settings.verbose = false;
  CListing discard(nullptr, false, "");
  CMessages quiet(nullptr, true);
  input.Seek(0, 0);
  ProgramLayout layout;
  bool clean = input.GetPosition() == 0 && ReadHeader(input, fileLength, settings, discard, quiet, layout);
  if (clean) {
    CVariableNames names;
    clean = ListStages(input, layout, settings, discard, quiet, names) && !quiet.DamageNoted();
  }
  input.Seek(0, 0);
  return clean;
}

}  // namespace

std::optional<Dialect> SuggestDialect(CGenFile& input, int32_t fileLength, const RunSettings& settings) {
  Dialect detected;
  if (!FindProgramDialect(input, fileLength, settings.salvage, &detected)) return std::nullopt;
  const Dialect used = Describe(settings.dialect).dialect;
  if (detected == used || !ListsCleanly(input, fileLength, settings, detected)) return std::nullopt;
  return detected;
}

void DetectRunDialect(CGenFile& input, int32_t fileLength, RunSettings& settings, CMessages& messages) {
  Dialect chosen;
  if (!FindProgramDialect(input, fileLength, settings.salvage, &chosen)) return;
  settings.dialect = chosen;
  messages.Note("Dialect: %s (detected)\n", DialectName(chosen));
}
