#include "app/stages.h"

#include "context/listing.h"
#include "context/settings.h"
#include "detok/input.h"
#include "detok/lines.h"
#include "vars/tables.h"

namespace {

const int kBanks = 4;
const unsigned kBankWindow = 0x4000;

void ListBanks(CGenFile& input) {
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

// How much of a table of `count` items of `size` bytes from `start` the
// file holds.
unsigned HeldInFile(int32_t start, unsigned count, unsigned size, int32_t fileLength) {
  if (start >= fileLength) return 0;
  uint32_t room = static_cast<uint32_t>(fileLength - start) / size;
  return room < count ? room : count;
}

// Reads the variable tables; a salvage run reads only what the file holds
// of them and reports where it ends.
int ListVariables(CGenFile& input, const ProgramLayout& l) {
  unsigned names = l.vntl, variables = l.nv;
  if (Settings().salvage && l.fileLength >= 0) {
    names = HeldInFile(l.vnt, l.vntl, 1, l.fileLength);
    variables = HeldInFile(l.vvt, l.nv, 8, l.fileLength);
  }
  if (!ReadVariables(input, l.vnt, static_cast<uint16_t>(names), l.vvt, static_cast<uint16_t>(variables))) {
    return 0;
  }
  if (names < l.vntl || variables < l.nv) {
    input.Seek(l.fileLength, 0);
    ReportEndOfInput(input);
    Settings().ErrorsFound = true;
  }
  return 1;
}

}  // namespace

int32_t RangeStart(int32_t from, int32_t to, int32_t fileLength) {
  if (!Settings().salvage || from >= to || fileLength < 0 || from <= fileLength) return from;
  return fileLength;
}

int ListStages(CGenFile& input, const ProgramLayout& layout) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  if (!ListVariables(input, layout)) return 0;

  int32_t length = layout.fileLength;
  if (settings.fullOutput) out.Text("Main code starts here:\n");
  ListLines(input, RangeStart(layout.stmtab, layout.stmcur, length), layout.stmcur);

  if (settings.fullOutput) {
    out.Text("\nImmediate code starts here:\n");
    ListLines(input, RangeStart(layout.stmcur, layout.starp, length), layout.starp);
    out.Text("\n");
  } else {
    input.Seek(layout.starp, 0);
  }

  if (settings.dialect == BasicXEExtended) ListBanks(input);
  return 1;
}
