#include "app/stages.h"

#include <cstdio>
#include <memory>

#include "detok/context.h"
#include "detok/lines.h"
#include "detok/token_texts.h"
#include "dialect/description.h"
#include "program/ranges.h"
#include "vars/tables.h"

namespace {

// The parts of a run that every range of lines is listed with.
struct Ranges {
  CGenFile& input;
  const RunSettings& settings;
  CListing& listing;
  CMessages& messages;
  CTokenTexts& texts;
  CFindings* findings;
  std::vector<unsigned>* lineFeedLines;
  bool fileHasBanks = false;  // its hidden lines are not listed
  uint32_t programLines = 0;  // listed in the main code and the banks

  // `program`: the range holds program lines, not the immediate-mode line.
  int List(int32_t from, int32_t to, bool program = true) {
    DecodeContext context{texts, listing, messages};
    context.findings = findings;
    context.lineFeedLines = lineFeedLines;
    context.verbose = settings.verbose;
    context.atariOutput = settings.atariOutput;
    context.noInverse = settings.noInverse;
    context.fileHasBanks = fileHasBanks;
    const int whole = ListLines(context, input, from, to);
    if (program) programLines += context.linesListed;
    return whole;
  }
};

void ListBanks(Ranges& ranges) {
  CGenFile& input = ranges.input;
  CListing& out = ranges.listing;
  const bool full = ranges.settings.fullOutput;
  for (int bank = 0; bank < kBankCount; ++bank) {
    const int32_t at = input.GetPosition();
    unsigned end = input.ReadWord();
    BankEnd bankEnd = BankEndOf(end);
    if (!bankEnd.valid) {
      ranges.messages.ReportDamage(DamageKind::kBankEnd, at, "Bank end too low! %04X\n", end);
      return;
    }
    if (full) out.Printf("\nBank %d code:\n", bank);
    if (ranges.findings) ranges.findings->Range(CodeSection::kBank, bank);
    if (bankEnd.length == 0) {
      input.Skip(kEmptyBankFiller);
    } else {
      int32_t start = input.GetPosition();
      ranges.List(start, static_cast<int32_t>(static_cast<uint32_t>(start) + bankEnd.length));
    }
    if (full) out.Text("\n");
  }
}

// Reads the variable tables; a salvage run reads only what the file holds
// of them and reports where it ends.
int ListVariables(CGenFile& input, const ProgramLayout& l, const VariableSinks& sinks, bool salvage) {
  TableExtent tables = VariableTables(l, salvage);
  if (!ReadVariables(input, l.vnt, tables.nameBytes, l.vvt, tables.variables, sinks)) return 0;
  if (tables.cut) {
    input.Seek(l.fileLength, 0);
    const unsigned long end = static_cast<uint32_t>(input.GetPosition());
    sinks.listing.Printf(kEndOfInputFormat, end);
    sinks.messages.NoteDamage(DamageKind::kEndOfInput, end, kEndOfInputFormat, end);
  }
  return 1;
}

}  // namespace

int ListStages(CGenFile& input, const ProgramLayout& layout, const RunSettings& settings, CListing& listing,
               CMessages& messages, CVariableNames& names, StagesFound* found, CFindings* findings) {
  if (!ListVariables(
          input, layout,
          {names, listing, messages, settings.fullOutput, findings, Describe(settings.dialect).labels},
          settings.salvage))
    return 0;

  // The names and the dialect stay as they are from here on.
  std::unique_ptr<CTokenTexts> texts(
      new CTokenTexts(names, {settings.dialect, settings.listForm}, listing.Form()));
  // A line feed written as it stands breaks a line that ends with one.
  const bool lineFeedsBreak = found && settings.textForm == AtasciiBytes && !settings.atariOutput;
  Ranges ranges{
      input, settings, listing, messages, *texts, findings, lineFeedsBreak ? &found->lineFeedLines : nullptr};
  ranges.fileHasBanks = layout.extended;

  if (settings.fullOutput) listing.Text("Main code starts here:\n");
  if (findings) findings->Range(CodeSection::kMain, 0);
  CodeRange main = MainCode(layout, settings.salvage);
  ranges.List(main.from, main.to);

  if (settings.fullOutput) {
    listing.Text("\nImmediate code starts here:\n");
    if (findings) findings->Range(CodeSection::kImmediate, 0);
    CodeRange immediate = ImmediateCode(layout, settings.salvage);
    ranges.List(immediate.from, immediate.to, false);
    listing.Text("\n");
  } else {
    input.Seek(layout.starp, 0);
  }

  if (layout.extended) ListBanks(ranges);
  if (found) found->programLines = ranges.programLines;
  return 1;
}
