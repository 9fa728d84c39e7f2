#include "app/detection.h"

#include "detect/detect.h"
#include "program/layout.h"
#include "program/ranges.h"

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

  *chosen = BasicXE;
  if (!l.extended) {
    const CodeRange ranges[] = {MainCode(l, salvage), ImmediateCode(l, salvage)};
    *chosen = DetectDialect(input, ranges, 2, FileHoldsProgram(l) ? -1 : fileLength);
  }
  input.Seek(0, 0);
  return true;
}

void DetectRunDialect(CGenFile& input, int32_t fileLength, RunSettings& settings, CMessages& messages) {
  Dialect chosen;
  if (!FindProgramDialect(input, fileLength, settings.salvage, &chosen)) return;
  settings.dialect = chosen;
  messages.Report("Dialect: %s (detected)\n", DialectName(chosen));
}
