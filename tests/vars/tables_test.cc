// The variable tables as the whole tool lists them: the name table read into
// the name list (seen through the program lines that print the names), the
// value table dump of full output, and the renaming of arrays and strings.
#include "vars/tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#ifdef __GLIBC__
#if __GLIBC_PREREQ(2, 33)
#include <malloc.h>
#define HAVE_HEAP_FIGURES 1
#endif
#endif

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const char kErrorsWarning[] = "File may contain some errors!\n";
const char kTableStart[] = "Variable table:\n";
const char kCodeStart[] = "Main code starts here:\n";
const char kImmediateStart[] = "\nImmediate code starts here:\n";

// The text between two marks; a missing mark shows up in the comparison.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  size_t start = text.find(from);
  if (start == std::string::npos) return "<no mark " + from + ">";
  start += from.size();
  size_t end = text.find(to, start);
  if (end == std::string::npos) return "<no mark " + to + ">";
  return text.substr(start, end - start);
}

std::string Dump(const ToolResult& r) { return Between(r.out, kTableStart, kCodeStart); }
std::string MainCode(const ToolResult& r) { return Between(r.out, kCodeStart, kImmediateStart); }

// What full output writes between the pointer summary and the table dump.
std::string BeforeDump(const ToolResult& r) {
  size_t summary = r.out.find("File len difference");
  if (summary == std::string::npos) return "<no summary>";
  size_t end = r.out.find("\n\n", summary);
  return Between(r.out.substr(end + 2), "", kTableStart);
}

bool WarnsOfErrors(const ToolResult& r) { return r.err.find(kErrorsWarning) != std::string::npos; }

// One PRINT of variables 0 .. count-1, separated by commas.
Bytes PrintVariables(int count) {
  Bytes operands;
  for (int i = 0; i < count; ++i) {
    if (i > 0) operands = operands + Op(kComma);
    operands = operands + Var(i);
  }
  return Line(10, {S(kPrint, operands)});
}

// A program whose name table is exactly `table`, listing `shown` variables.
Program WithNameTable(const Bytes& table, int shown) {
  Program p;
  p.nameTableEnd = table;
  p.lines = {PrintVariables(shown)};
  return p;
}

ToolResult ListProgram(const Program& program, std::vector<std::string> options = {}) {
  ScratchDir dir;
  dir.Write("p.bas", program.Build());
  options.push_back("p.bas");
  return RunTool(options);
}

Bytes Repeat(int count, int byte) { return Bytes(static_cast<size_t>(count), static_cast<uint8_t>(byte)); }

TEST(VariableNameTable, NamesAreSplitCheckedAndReplacedByTheirRules) {
  const std::string n254(254, 'N');
  struct Case {
    const char* rule;
    Bytes table;
    int shown;
    std::string listing;  // short output: duplicate reports, then the line
  } cases[] = {
      {"end marks end the names", Raw({0x41, 0xA8, 0x42, 0xA4, 0x00}), 3, "10 PRINT A(,B$,VAR2\n"},
      {"text ends at a zero byte", Raw({0x41, 0x00, 0xC2}), 2, "10 PRINT A,VAR1\n"},
      {"an end-marked zero", Raw({0x41, 0x80, 0xC2, 0x00}), 2, "10 PRINT A,B\n"},
      {"a leading zero empties", Raw({0x00, 0xC1, 0x42, 0xC3, 0x00}), 2, "10 PRINT VAR0,BC\n"},
      {"a lone 0x80 is empty", Raw({0x80, 0x42, 0xC3, 0x00}), 2, "10 PRINT VAR0,BC\n"},
      {"unprintable 0x1B", Raw({0x41, 0x1B, 0xC2, 0xC3, 0x00}), 2, "10 PRINT VAR0,C\n"},
      {"printable are 0x20 to 0x7E", Raw({0x41, 0x9F, 0x41, 0xFF, 0x41, 0xA0, 0x41, 0xFE, 0x41, 0x81, 0x00}),
       5, "10 PRINT VAR0,VAR1,A ,A~,VAR4\n"},
      {"case counts", Raw({0xC1, 0xE1, 0x00}), 2, "10 PRINT A,a\n"},
      {"repeats are reported", Raw({0xD8, 0xD8, 0xD8, 0x00}), 3,
       "Dupped varname: X\nDupped varname: X\n10 PRINT X,VAR1,VAR2\n"},
      {"a replacement can repeat a name", Ascii("VAR") + Raw({0xB2, 0xC2, 0x43, 0x81, 0x00}), 3,
       "Dupped varname: VAR2\n10 PRINT VAR2,B,VAR2\n"},
      {"a name can repeat a replacement", Raw({0x41, 0x9B}) + Ascii("VAR") + Raw({0xB0, 0x00}), 2,
       "Dupped varname: VAR0\n10 PRINT VAR0,VAR1\n"},
      {"an empty name is not checked for repeats", Ascii("VAR") + Raw({0xB1, 0x80, 0x00}), 2,
       "10 PRINT VAR1,VAR1\n"},
      {"an unfinished name is dropped", Raw({0xC1, 0x42, 0x43}), 2, "10 PRINT A,VAR1\n"},
      {"254 bytes are kept", Repeat(253, 'N') + Raw({0xCE, 0xC2, 0x00}), 2, "10 PRINT " + n254 + ",B\n"},
      {"255 bytes are too many", Repeat(254, 'N') + Raw({0xCE, 0xC2, 0x00}), 2, "10 PRINT VAR0,B\n"},
      {"the 255th byte ends the name", Repeat(256, 'N') + Raw({0xC2, 0x00}), 2, "10 PRINT VAR0,NB\n"},
      {"300 bytes", Repeat(299, 'N') + Raw({0xCE, 0x00}), 2, "10 PRINT VAR0," + std::string(45, 'N') + "\n"},
      {"bytes after a zero count", Raw({0x41}) + Repeat(253, 0x00) + Raw({0x80, 0xC2, 0x00}), 2,
       "10 PRINT VAR0,B\n"},
      {"bytes after a zero count, within the limit",
       Raw({0x41}) + Repeat(252, 0x00) + Raw({0x80, 0xC2, 0x00}), 2, "10 PRINT A,B\n"},
  };
  // A table held in memory is split a name at a time, one read through the
  // handle a byte at a time: both by the same rules.
  for (bool throughHandle : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.rule) + (throughHandle ? ", through the handle" : ", in memory"));
      std::unique_ptr<InputThroughHandle> handle(throughHandle ? new InputThroughHandle : nullptr);
      ToolResult r = ListProgram(WithNameTable(c.table, c.shown), {"-short"});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, c.listing);
      EXPECT_FALSE(WarnsOfErrors(r));  // no replacement counts as damage
    }
  }
}

TEST(VariableNameTable, RepeatsAreReportedInEveryOutputMode) {
  const Program p = WithNameTable(Raw({0xD8, 0xD8, 0x00}), 2);
  {
    SCOPED_TRACE("full");
    ToolResult r = ListProgram(p);
    EXPECT_EQ(BeforeDump(r), "Dupped varname: X\n");
    EXPECT_EQ(MainCode(r), "10 PRINT X,VAR1\n");
  }
  {
    SCOPED_TRACE("atari, to a file");
    ScratchDir dir;
    dir.Write("p.bas", p.Build());
    ToolResult r = RunTool({"-atari", "p.bas", "p.lst"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.Read("p.lst"), "Dupped varname: X\n10 PRINT X,VAR1\x9B");
  }
}

// Turbo Basic keeps labels and procedure names apart from variables, in
// the same table: a label repeats only a label's name, a variable only a
// variable's. Elsewhere any two equal names are a repeat.
TEST(VariableNameTable, TurboBasicLabelsRepeatOnlyLabels) {
  const Bytes zeros = Raw({0, 0, 0, 0, 0, 0});
  // A variable H and, second, a label H.
  Program twins;
  twins.names = {"H", "H"};
  twins.values = {Scalar(0, "0"), RawValue(0xC0, 1, zeros)};
  Program inTurbo = twins;  // 10 H=1 / 20 # H:GO# H
  inTurbo.lines = {Line(10, {S(kImpliedLet, Var(0) + Op(kAssignNum) + Num("1"))}),
                   Line(20, {S(0x5D, Var(1)), S(0x5C, Var(1))})};
  Program elsewhere = twins;
  elsewhere.lines = {PrintVariables(2)};
  // Two labels named L, and two variables named V beside a procedure V.
  Program repeats;
  repeats.names = {"L", "L", "V", "V", "V"};
  repeats.values = {RawValue(0xC0, 0, zeros), RawValue(0xC2, 1, zeros), Scalar(2, "0"), Scalar(3, "0"),
                    RawValue(0xC1, 4, zeros)};
  repeats.lines = {
      Line(10, {S(0x5D, Var(0)), S(0x5D, Var(1)), S(kPrint, Var(2) + Op(kComma) + Var(3)), S(0x4F, Var(4))})};
  struct Case {
    const char* what;
    const Program& program;
    const char* option;
    const char* listing;
  } cases[] = {
      {"a label and a variable, in Turbo Basic", inTurbo, "-tbs", "10 H=1\n20 # H:GO# H\n"},
      {"the same names in Atari BASIC", elsewhere, nullptr, "Dupped varname: H\n10 PRINT H,VAR1\n"},
      {"the same names in BASIC XL", elsewhere, "-bxl", "Dupped varname: H\n10 Print H,Var1\n"},
      {"labels and variables each repeat their own", repeats, "-tbs",
       "Dupped varname: L\nDupped varname: V\n10 # L:# VAR1:PRINT V,VAR3:PROC V\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> options = {"-short"};
    if (c.option) options.push_back(c.option);
    ToolResult r = ListProgram(c.program, options);
    EXPECT_EQ(r.out, c.listing);
  }
}

TEST(VariableValueTable, DumpsTheTwoExampleEntries) {
  Program p;
  p.names = {"A", "B$", "C"};
  p.values = {Raw({0x00, 0x02, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00}),
              Raw({0x81, 0x01, 0x10, 0x00, 0x05, 0x00, 0xFF, 0xFF})};
  ToolResult r = ListProgram(p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Dump(r),
            "0001 SCALAR   (00) 02: 1 C\n"
            "0002 STRING   (81) 01: SPoff: 0010 Len: 5 Dim: 65535  B$\n"
            "\n");
}

TEST(VariableValueTable, DumpsEveryKnownTypeWithoutWarning) {
  Program p;
  p.names = {"PI", "M", "Z", "AR(", "BR(", "S", "T$", "SA(", "SB", "L", "P", "Q"};
  p.values = {
      Raw({0x00, 0x00, 0x40, 0x03, 0x14, 0x15, 0x92, 0x65}),
      Raw({0x00, 0x01, 0xC0, 0x05, 0x00, 0x00, 0x00, 0x00}),
      Raw({0x00, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55}),  // zero, whatever follows
      Raw({0x40, 0x03, 0xCD, 0xAB, 0xFF, 0xFF, 0x00, 0x00}),
      Raw({0x41, 0x04, 0x12, 0x00, 0x0A, 0x00, 0x03, 0x00}),
      Raw({0x80, 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80}),
      Raw({0x81, 0x06, 0x00, 0x01, 0x07, 0x00, 0x14, 0x00}),
      Raw({0x90, 0x07, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00}),
      Raw({0x91, 0x08, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x00}),
      Raw({0xC0, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),  // a label not yet set up
      Raw({0xC1, 0x0A, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB}),
      Raw({0xC2, 0x0B, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54}),
  };
  p.lines = {PrintVariables(12)};
  ToolResult r = ListProgram(p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Dump(r),
            "0001 SCALAR   (00) 00: 3.14159265 PI\n"
            "0002 SCALAR   (00) 01: -5 M\n"
            "0003 SCALAR   (00) 02: 0 Z\n"
            "0004 ARRAYu   (40) 03: SPoff: ABCD Dim1: 65535 Dim2: 0  AR\n"
            "0005 ARRAY    (41) 04: SPoff: 0012 Dim1: 10 Dim2: 3  BR\n"
            "0006 STRINGu  (80) 05: SPoff: 0001 Len: 0 Dim: 32768  S$\n"
            "0007 STRING   (81) 06: SPoff: 0100 Len: 7 Dim: 20  T$\n"
            "0008 STRINGAu (90) 07: SPoff: 0002 Dim1: 1 Dim2: 2  SA(\n"
            "0009 STRINGA  (91) 08: SPoff: FFFF Dim1: 256 Dim2: 1  SB\n"
            "000A LABELu   (C0) 09: 00 00 00 00 00 00  L\n"
            "000B PROC     (C1) 0A: 01 23 45 67 89 AB  P\n"
            "000C LABEL    (C2) 0B: FE DC BA 98 76 54  Q\n"
            "\n");
  EXPECT_EQ(MainCode(r), "10 PRINT PI,M,Z,AR,BR,S$,T$,SA(,SB,L,P,Q\n");
  EXPECT_FALSE(WarnsOfErrors(r));
}

TEST(VariableValueTable, UnknownTypesAreDumpedRawAndWarnedOf) {
  struct Case {
    int type;
    const char* line;
  } cases[] = {
      {0x01, "0001 UNKNOWN  (01) 00: 10 20 30 40 50 60  W(\n"},
      {0x3F, "0001 UNKNOWN  (3F) 00: 10 20 30 40 50 60  W(\n"},
      {0x42, "0001 UNKNOWN  (42) 00: 10 20 30 40 50 60  W(\n"},
      {0x82, "0001 UNKNOWN  (82) 00: 10 20 30 40 50 60  W(\n"},
      {0xC3, "0001 UNKNOWN  (C3) 00: 10 20 30 40 50 60  W(\n"},
      {0xFF, "0001 UNKNOWN  (FF) 00: 10 20 30 40 50 60  W(\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Program p;
    p.names = {"W(", "N"};
    p.values = {RawValue(c.type, 0, Raw({0x10, 0x20, 0x30, 0x40, 0x50, 0x60})), Scalar(1, "1")};
    p.lines = {PrintVariables(2)};
    ToolResult full = ListProgram(p);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(Dump(full), std::string(c.line) + "0002 SCALAR   (00) 01: 1 N\n\n");
    EXPECT_EQ(MainCode(full), "10 PRINT W(,N\n");  // not renamed
    EXPECT_TRUE(WarnsOfErrors(full));

    ToolResult brief = ListProgram(p, {"-short"});
    EXPECT_EQ(brief.status, 0);
    EXPECT_EQ(brief.out, "10 PRINT W(,N\n");
    EXPECT_TRUE(WarnsOfErrors(brief));
  }
}

TEST(VariableValueTable, ArraysAndStringsAreRenamedForTheCodeListing) {
  Program p;
  p.names = {"A(", "B$", "S", "U", "SA(", "SB"};  // 41 A8 42 A4 D3 D5 ...
  p.values = {ArrayVar(0x41, 0, 0, 4, 0),    StringVar(0x81, 1, 6, 2, 10),  StringVar(0x81, 2, 0x10, 1, 1),
              StringVar(0x80, 3, 0, 0, 0),   ArrayVar(0x90, 4, 0x20, 3, 0), ArrayVar(0x91, 5, 0x30, 3, 2),
              StringVar(0x81, 7, 0x40, 0, 5)};  // only six names are stored
  Bytes operands = Var(0) + Op(kArrayParen) + Num("1") + Op(kCloseParen);
  for (int i = 1; i < 6; ++i) operands = operands + Op(kComma) + Var(i);
  operands = operands + Op(kComma) + Var(7);
  p.lines = {Line(10, {S(kPrint, operands)})};
  const char* code = "10 PRINT A(1),B$,S$,U$,SA(,SB,VAR7\n";

  ToolResult full = ListProgram(p);
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(Dump(full),
            "0001 ARRAY    (41) 00: SPoff: 0000 Dim1: 4 Dim2: 0  A\n"
            "0002 STRING   (81) 01: SPoff: 0006 Len: 2 Dim: 10  B$\n"
            "0003 STRING   (81) 02: SPoff: 0010 Len: 1 Dim: 1  S$\n"
            "0004 STRINGu  (80) 03: SPoff: 0000 Len: 0 Dim: 0  U$\n"
            "0005 STRINGAu (90) 04: SPoff: 0020 Dim1: 3 Dim2: 0  SA(\n"
            "0006 STRINGA  (91) 05: SPoff: 0030 Dim1: 3 Dim2: 2  SB\n"
            "0007 STRING   (81) 07: SPoff: 0040 Len: 0 Dim: 5  VAR7$\n"
            "\n");
  EXPECT_EQ(MainCode(full), code);
  EXPECT_FALSE(WarnsOfErrors(full));

  ToolResult brief = ListProgram(p, {"-short"});
  EXPECT_EQ(brief.status, 0);
  EXPECT_EQ(brief.out, code);
}

TEST(VariableValueTable, AnArrayNamedByItsParenthesisAloneListsEmpty) {
  Program p;
  p.names = {"("};
  p.values = {ArrayVar(0x41, 0, 0, 1, 0)};
  p.lines = {PrintVariables(1)};
  ToolResult r = ListProgram(p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Dump(r), "0001 ARRAY    (41) 00: SPoff: 0000 Dim1: 1 Dim2: 0  \n\n");
  EXPECT_EQ(MainCode(r), "10 PRINT \n");

  // The emptied name met again, as an array and as a string: whatever it
  // becomes, the run completes.
  p.values = {ArrayVar(0x41, 0, 0, 1, 0), ArrayVar(0x41, 0, 0, 1, 0), StringVar(0x81, 0, 0, 0, 0)};
  r = ListProgram(p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.substr(r.err.size() - 6), "Done!\n");
}

TEST(VariableValueTable, AnEmptyTableDumpsOnlyItsHeadingAndAnEmptyLine) {
  Program p;
  p.names = {"A"};
  p.lines = {PrintVariables(1)};
  ToolResult full = ListProgram(p);
  EXPECT_EQ(full.status, 0);
  EXPECT_NE(full.out.find("Variable table:\n\nMain code starts here:\n10 PRINT A\n"), std::string::npos)
      << full.out;

  ToolResult brief = ListProgram(p, {"-short"});
  EXPECT_EQ(brief.out, "10 PRINT A\n");
}

#ifdef HAVE_HEAP_FIGURES
// Heap bytes in use. The allocator keeps a few freed blocks of each size
// aside, counted as in use, so the figure wobbles by a few blocks: every
// path below is taken a hundred times or more, so that a leak on any of
// them (32 bytes a name at least) stands well above that.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }
const long long kAllocatorWobble = 1024;

TEST(VariableValueTable, EveryNameCopyIsReleasedThoseForUnstoredNumbersIncluded) {
  Program p;
  for (int i = 0; i < 100; ++i) {
    p.names.push_back("A" + std::to_string(i) + "(");
    p.names.push_back("S" + std::to_string(i));
    p.values.push_back(ArrayVar(0x41, 2 * i, 0, 1, 0));
    p.values.push_back(StringVar(0x81, 2 * i + 1, 0, 0, 0));
  }
  // Numbers without a stored name: each "$" copy is refused by the list.
  for (int number = 200; number < 256; ++number) {
    p.values.push_back(StringVar(0x81, number, 0, 0, 0));
    p.values.push_back(StringVar(0x80, number, 0, 0, 0));
  }
  ScratchDir dir;
  dir.Write("p.bas", p.Build());
  RunTool({"-short", "p.bas"});  // whatever is allocated once per process
  long long before = HeapInUse();
  int status = RunTool({"-short", "p.bas"}).status;
  EXPECT_LT(HeapInUse() - before, kAllocatorWobble);
  EXPECT_EQ(status, 0);
}
#endif

}  // namespace
