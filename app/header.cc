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
  // The caller leaves these two lines out for extended BASIC XE programs.
  if (withFileLength) {
    out.Printf("Length of file                   : %04lX\n",
               static_cast<unsigned long>(static_cast<uint32_t>(l.fileLength)));
    // Going through uint32_t keeps the value to eight digits where long has 64 bits: a difference
    // of -2 shows as FFFFFFFE.
    out.Printf("File len difference              : %08lX\n",
               static_cast<unsigned long>(static_cast<uint32_t>(l.fileLengthDifference)));
  }
  out.Text("\n");
}

// The two checks, in the order they are made, and what each reports.
struct HeaderCheck {
  bool (*passes)(const ProgramLayout& layout);
  const char* report;
};
// The order matters: a normal run reports only the first failure, and a salvage run notes only the
// first as damage.
const HeaderCheck kChecks[] = {
    {VariableTableAddsUp, "Variable Table Length Mismatch!"},
    {FileHoldsProgram, "File Length Incorrect!"},
};

// Whether the first bytes of the file read as text: printable characters,
// tabs, line ends of a PC or an Atari, UTF-8. A program's header starts
// with LOMEM's zero bytes, so no program reads so.
bool StartsAsText(CGenFile& file, int32_t fileLength) {
  const int32_t kLooked = 512;
  const int32_t count = fileLength < kLooked ? fileLength : kLooked;
  file.Seek(0, 0);
  int lineEnds = 0;
  for (int32_t looked = 0; looked < count; ++looked) {
    const int c = file.ReadByte();
    if (c == '\n' || c == '\r' || c == 0x9B) {
      ++lineEnds;
    } else if (c < 0x20 && c != '\t') {
      return false;
    } else if (c == 0x7F) {
      return false;
    }
  }
  return count > 0 && (lineEnds > 0 || count < kLooked);
}

// What to do about a refused file: a text is for -tokenize; a program cut
// short or with tables that do not add up is for -salvage.
void HintRefusal(CGenFile& file, const ProgramLayout& l, bool cutShort, CMessages& messages) {
  if (l.fileLength == 0) {
    messages.Hint("the file is empty");
  } else if (StartsAsText(file, l.fileLength)) {
    messages.Hint(
        "the file is text, not a tokenized program; if it is a listing, -tokenize makes a program "
        "of it: listomat -tokenize TEXTFILE PROGRAMFILE");
  } else if (cutShort && l.fileLength > 0) {
    messages.Hint(
        "the file holds %ld bytes, its header says the program takes %u; -salvage lists what it holds",
        static_cast<long>(l.fileLength), static_cast<unsigned>(l.starp));
  } else {
    messages.Hint("-salvage lists what the file holds");
  }
}

}  // namespace

int ReadHeader(CGenFile& file, int32_t fileLength, RunSettings& settings, CListing& listing,
               CMessages& messages, ProgramLayout& layout, const char** refusal) {
  layout = ReadLayout(file, fileLength, settings.dialect);
  if (settings.fullOutput) PrintSummary(layout, !layout.extended, listing);

  // A salvage run reports a failed check and goes on: with NV whole
  // variables, and with every range read as far as the file goes.
  const char* failed = nullptr;
  for (const HeaderCheck& check : kChecks) {
    if (check.passes(layout)) continue;
    messages.Report("%s\n", check.report);
    if (!settings.salvage) {
      HintRefusal(file, layout, check.passes == FileHoldsProgram, messages);
      if (refusal) *refusal = check.report;
      return 0;
    }
    if (!failed) failed = check.report;
  }
  if (failed) messages.NoteDamage(DamageKind::kHeader, -1, "%s", failed);
  return 1;
}
