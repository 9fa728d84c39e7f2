#include "app/detection.h"

#include "app/header.h"
#include "app/stages.h"
#include "context/listing.h"
#include "context/settings.h"
#include "detect/detect.h"

namespace {

const char* const kNames[] = {"Atari Basic", "Turbo Basic", "Basic XL", "Basic XE"};

}  // namespace

const char* DialectName(Dialect dialect) { return kNames[dialect == BasicXEExtended ? BasicXE : dialect]; }

bool FindProgramDialect(CGenFile& input, int32_t fileLength, Dialect* chosen) {
  // The header step reads the header again from the start.
  input.Seek(0, 0);
  if (input.GetPosition() != 0) return false;
  uint16_t words[7];
  for (uint16_t& word : words) word = input.ReadWord();
  bool extended = words[0] == kExtendedMarker;
  if (extended) words[0] = 0;  // as the header step reads it in BASIC XE
  ProgramLayout l = ComputeLayout(words, fileLength);
  if (!Settings().salvage && (!VariableTableAddsUp(l) || !FileHoldsProgram(l))) {
    input.Seek(0, 0);
    return false;
  }

  *chosen = BasicXE;
  if (!extended) {
    const LineRange ranges[] = {{RangeStart(l.stmtab, l.stmcur, fileLength), l.stmcur},
                                {RangeStart(l.stmcur, l.starp, fileLength), l.starp}};
    *chosen = DetectDialect(input, ranges, 2, FileHoldsProgram(l) ? -1 : fileLength);
  }
  input.Seek(0, 0);
  return true;
}

void DetectRunDialect(CGenFile& input, int32_t fileLength) {
  Dialect chosen;
  if (!FindProgramDialect(input, fileLength, &chosen)) return;
  Settings().dialect = chosen;
  Report("Dialect: %s (detected)\n", DialectName(chosen));
}
