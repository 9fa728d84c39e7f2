#include "app/header.h"

namespace {

void PrintSummary(const ProgramLayout& l, bool withFileLength, CListing& out) {
  out.Text("Constants & pointers:\n");
  out.Printf("Start of Name Table      (VNT)   : %04X\n", l.vnt);
  out.Printf("End of Name Table        (VNTE)  : %04X\n", l.vnte);
  out.Printf("Lenght of Name Table     (VNTL)  : %04X\n", l.vntl);
  out.Printf("Start of Variable Table  (VVT)   : %04X\n", l.vvt);
  out.Printf("End of Variable Table    (VVTE)  : %04X\n", l.vvte);
  out.Printf("Length of Variable Table (VVTL)  : %04X\n", l.vvtl);
  out.Printf("Number of Variables      (NV)    : %04X\n", l.nv);
  out.Printf("Start of Code            (STMTAB): %04X\n", l.stmtab);
  out.Printf("Length of Code                   : %04X\n", l.codeLength);
  out.Printf("Current command          (STMCUR): %04X\n", l.stmcur);
  out.Printf("Length of current command        : %04X\n", l.immediateLength);
  out.Printf("First byte after program (STARP) : %04X\n", l.starp);
  if (withFileLength) {
    out.Printf("Length of file                   : %04lX\n",
               static_cast<unsigned long>(static_cast<uint32_t>(l.fileLength)));
    out.Printf("File len difference              : %08lX\n",
               static_cast<unsigned long>(static_cast<uint32_t>(l.fileLengthDifference)));
  }
  out.Text("\n");
}

}  // namespace

int ReadHeader(CGenFile& file, int32_t fileLength, RunSettings& settings, CListing& listing,
               CMessages& messages, ProgramLayout& layout) {
  layout = ReadLayout(file, fileLength, settings.dialect);
  if (layout.extended) settings.dialect = BasicXEExtended;
  if (settings.fullOutput) PrintSummary(layout, settings.dialect != BasicXEExtended, listing);

  // A salvage run reports a failed check and goes on: with NV whole
  // variables, and with every range read as far as the file goes.
  bool passed = true;
  if (!VariableTableAddsUp(layout)) {
    messages.Report("Variable Table Length Mismatch!\n");
    if (!settings.salvage) return 0;
    passed = false;
  }
  if (!FileHoldsProgram(layout)) {
    messages.Report("File Length Incorrect!\n");
    if (!settings.salvage) return 0;
    passed = false;
  }
  if (!passed) messages.NoteDamage();
  return 1;
}
