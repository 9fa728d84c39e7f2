#include "app/stages.h"

#include "context/listing.h"
#include "context/settings.h"
#include "detok/lines.h"
#include "vars/tables.h"

namespace {

const int kBanks = 4;
const unsigned kBankWindow = 0x4000;

void ListBanks(CFile& input) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  for (int bank = 0; bank < kBanks; ++bank) {
    unsigned end = input.ReadWord();
    if (end < kBankWindow) {
      Report("Bank end too low! %04X\n", end);
      settings.ErrorsFound = true;
      return;
    }
    int32_t length = static_cast<int32_t>(end - kBankWindow);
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

}  // namespace

int ListStages(CFile& input, const ProgramLayout& layout) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  if (!ReadVariables(input, layout.vnt, layout.vntl, layout.vvt, layout.nv)) return 0;

  if (settings.fullOutput) out.Text("Main code starts here:\n");
  ListLines(input, layout.stmtab, layout.stmcur);

  if (settings.fullOutput) {
    out.Text("\nImmediate code starts here:\n");
    ListLines(input, layout.stmcur, layout.starp);
    out.Text("\n");
  } else {
    input.Seek(layout.starp, 0);
  }

  if (settings.dialect == BasicXEExtended) ListBanks(input);
  return 1;
}
