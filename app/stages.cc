#include "app/stages.h"

#include "context/listing.h"
#include "context/settings.h"
#include "detok/input.h"
#include "detok/lines.h"
#include "program/ranges.h"
#include "vars/tables.h"

namespace {

void ListBanks(CGenFile& input) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  for (int bank = 0; bank < kBankCount; ++bank) {
    unsigned end = input.ReadWord();
    BankEnd bankEnd = BankEndOf(end);
    if (!bankEnd.valid) {
      Report("Bank end too low! %04X\n", end);
      settings.ErrorsFound = true;
      return;
    }
    int32_t length = bankEnd.length;
    if (settings.fullOutput) out.Printf("\nBank %d code:\n", bank);
    if (length == 0) {
      input.Skip(1);
    } else {
      int32_t start = input.GetPosition();
      ListLines(input, start, static_cast<int32_t>(static_cast<uint32_t>(start) + length));
    }
    if (settings.fullOutput) out.Text("\n");
  }
}

// Reads the variable tables; a salvage run reads only what the file holds
// of them and reports where it ends.
int ListVariables(CGenFile& input, const ProgramLayout& l) {
  TableExtent tables = VariableTables(l, Settings().salvage);
  if (!ReadVariables(input, l.vnt, tables.nameBytes, l.vvt, tables.variables)) return 0;
  if (tables.cut) {
    input.Seek(l.fileLength, 0);
    ReportEndOfInput(input);
    Settings().ErrorsFound = true;
  }
  return 1;
}

}  // namespace

int ListStages(CGenFile& input, const ProgramLayout& layout) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  if (!ListVariables(input, layout)) return 0;

  if (settings.fullOutput) out.Text("Main code starts here:\n");
  CodeRange main = MainCode(layout, settings.salvage);
  ListLines(input, main.from, main.to);

  if (settings.fullOutput) {
    out.Text("\nImmediate code starts here:\n");
    CodeRange immediate = ImmediateCode(layout, settings.salvage);
    ListLines(input, immediate.from, immediate.to);
    out.Text("\n");
  } else {
    input.Seek(layout.starp, 0);
  }

  if (settings.dialect == BasicXEExtended) ListBanks(input);
  return 1;
}
