#include "app/header.h"

#include "context/listing.h"
#include "context/settings.h"

namespace {

const uint16_t kHeaderSize = 14;

void PrintSummary(const ProgramLayout& l, bool withFileLength) {
  CListing& out = *Settings().output;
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

ProgramLayout ComputeLayout(const uint16_t words[7], int32_t fileLength) {
  ProgramLayout l{};
  auto u16 = [](unsigned value) { return static_cast<uint16_t>(value); };
  l.lomem = words[0];
  l.delta = u16(words[1] - words[0] - kHeaderSize);
  l.vnt = u16(words[1] - l.delta);
  l.vnte = u16(words[2] - l.delta);
  l.vvt = u16(words[3] - l.delta);
  l.stmtab = u16(words[4] - l.delta);
  l.stmcur = u16(words[5] - l.delta);
  l.starp = u16(words[6] - l.delta);
  l.vntl = u16(l.vnte - l.vnt + 1);
  l.vvte = u16(l.stmtab - 1);
  l.vvtl = u16(l.stmtab - l.vvt);
  l.nv = u16(l.vvtl >> 3);
  l.codeLength = u16(l.stmcur - l.stmtab);
  l.immediateLength = u16(l.starp - l.stmcur);
  l.fileLength = fileLength;
  l.fileLengthDifference =
      static_cast<int32_t>(static_cast<uint32_t>(fileLength) - static_cast<uint32_t>(l.starp));
  return l;
}

bool VariableTableAddsUp(const ProgramLayout& layout) {
  return static_cast<unsigned>(layout.nv) * 8 == layout.vvtl;
}

bool FileHoldsProgram(const ProgramLayout& layout) { return layout.fileLengthDifference >= 0; }

int ReadHeader(CGenFile& file, int32_t fileLength, ProgramLayout& layout) {
  RunSettings& settings = Settings();
  uint16_t words[7];
  for (uint16_t& word : words) word = file.ReadWord();
  if (words[0] == kExtendedMarker && settings.dialect == BasicXE) {
    settings.dialect = BasicXEExtended;
    words[0] = 0;
  }
  layout = ComputeLayout(words, fileLength);
  if (settings.fullOutput) PrintSummary(layout, settings.dialect != BasicXEExtended);

  // A salvage run reports a failed check and goes on: with NV whole
  // variables, and with every range read as far as the file goes.
  bool passed = true;
  if (!VariableTableAddsUp(layout)) {
    Report("Variable Table Length Mismatch!\n");
    if (!settings.salvage) return 0;
    passed = false;
  }
  if (!FileHoldsProgram(layout)) {
    Report("File Length Incorrect!\n");
    if (!settings.salvage) return 0;
    passed = false;
  }
  if (!passed) settings.ErrorsFound = true;
  return 1;
}
