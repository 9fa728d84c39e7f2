// Writes the fuzzer's seed inputs: programs built with the test fixture
// builder, and the real programs of a corpus folder when one is named, each
// behind the two bytes that choose the command line (see
// listomat_fuzzer.cc).
//
//   make_fuzz_seeds OUTDIR [CORPUS_DIR]
//
// CORPUS_DIR holds manifest.tsv and files/; the real programs are read from
// there on every call and written into OUTDIR only.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/tab_fields.h"

using namespace fixture;

namespace {

enum Choice {
  kAtari = 0,
  kTurbo = 1,
  kXL = 2,
  kXE = 3,
  kShort = 1 << 2,
  kAtariOut = 2 << 2,
  kVerbose = 0x10,
  kNoInverse = 0x20,
  kToFile = 0x40,
  kToFullDevice = 0x80,
  kToMissingFolder = 0xC0,
  kList = 0x01 << 8,  // the second byte
  kUtf8 = 0x02 << 8,
  kAnsi = 0x04 << 8,
  kSalvage = 0x08 << 8,
  kAuto = 0x10 << 8,
  kAutoFirst = 0x20 << 8,
  kInImage = 0x40 << 8,
  kImageDirectory = 0x80 << 8,
};

std::string outDir;
int written = 0;

void Emit(const std::string& name, int choice, const Bytes& program) {
  char prefix[16];
  snprintf(prefix, sizeof prefix, "%04x-", choice & 0xFFFF);
  std::ofstream file(outDir + "/" + prefix + name, std::ios::binary | std::ios::trunc);
  const char options[2] = {static_cast<char>(choice & 0xFF), static_cast<char>(choice >> 8)};
  file.write(options, 2);
  file.write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
  if (!file) {
    std::cerr << "cannot write seed " << name << "\n";
    exit(1);
  }
  ++written;
}

// Each program in its own dialect, in the output modes that reach
// different code: full listing to a file, short, Atari to standard output,
// verbose, the interpreter's own LIST form, and both UTF-8 forms.
void EmitModes(const std::string& name, int dialect, const Bytes& program) {
  Emit(name, dialect | kToFile, program);
  Emit(name, dialect | kShort, program);
  Emit(name, dialect | kAtariOut | kNoInverse, program);
  Emit(name, dialect | kVerbose | kToFile, program);
  Emit(name, dialect | kList | kToFile, program);
  Emit(name, dialect | kUtf8 | kToFile, program);
  Emit(name, dialect | kAnsi | kShort | kNoInverse, program);
}

Program Basic() {
  Program p;
  p.names = {"A", "NAME$", "GRID("};
  p.values = {Scalar(0, "3.14159265"), StringVar(0x81, 1, 0, 5, 20), ArrayVar(0x41, 2, 20, 11, 4)};
  p.lines = {
      Line(10, {Text(kRem, "A SMALL PROGRAM")}),
      Line(20, {S(kDim, Var(1) + Op(kDimStrParen) + Num("20") + Op(kCloseParen) + Op(kComma) + Var(2) +
                            Op(kDimParen) + Num("10") + Op(kArrayComma) + Num("3") + Op(kCloseParen))}),
      Line(30, {S(kImpliedLet, Var(1) + Op(kAssignStr) + Str("SAY \"HI\"")),
                S(kLet, Var(0) + Op(kAssignNum) + Num("-1.5e-7") + Op(kTimes) + Op(kOpenParen) + Var(0) +
                            Op(kPlus) + Num("100") + Op(kCloseParen))}),
      Line(40, {S(kFor, Var(0) + Op(kAssignNum) + Num("1") + Op(kTo) + Num("10") + Op(kStep) + Num("2")),
                S(kPrint, Var(1) + Op(kSemicolon) + Op(kStrFn) + Op(kFnParen) + Var(0) + Op(kCloseParen)),
                S(kNext, Var(0))}),
      Line(50, {S(kIf, Var(0) + Op(kGreaterEq) + Num("5") + Op(kThen) + Num("10"))}),
      Line(60, {Text(kData, "1,2,\xC8\xC9,THREE")}),
      Line(65, {S(kPrint, Str("\x11\x12\x05|\xA0\x99\xC1|\x1B\x7D\x22\xA2"))}),
      Line(70,
           {S(kPoke, Num("752") + Op(kComma) + Op(kPeekFn) + Op(kFnParen) + Num("53770") + Op(kCloseParen)),
            S(kEnd)}),
  };
  p.immediate = {Line(32768, {S(kSave, Str("D:PROG.BAS"))})};
  return p;
}

Program Turbo() {
  Program p;
  p.names = {"X", "PROC_NAME"};
  p.values = {Scalar(0, "255"), RawValue(0xC0, 1, Bytes(6, 0))};
  p.lines = {
      Line(10, {S(kPrint, HexNum("65535") + Op(kComma) + HexNum("10"))}),
      Line(20, {S(0x38, Num("5")), S(0x5A, Str("D:DATA.BIN"))}),
      Line(30, {S(0x44), S(0x60, Var(0) + Op(0x55) + Num("3"))}),
      Line(40, {S(0x64)}),
      // Blocks that the LIST form indents: WHILE, IF without THEN, ENDIF, WEND.
      Line(50, {S(0x3E, Var(0) + Op(kLess) + Num("1e-05")), S(kIf, Op(kNot) + Var(0))}),
      Line(60, {S(0x41), S(0x3F)}),
  };
  p.immediate = {Line(32768, {S(kSave, Str("D:T.TUR"))})};
  return p;
}

Program XL() {
  Program p;
  p.names = {"I"};
  p.values = {Scalar(0, "0")};
  p.lines = {
      Line(10, {S(kPrint, HexNum("255") + Op(kComma) + HexNum("4096"))}),
      Line(20, {S(0x5A, Raw({0x10}) + Num("1")), S(0x5A, Raw({0x15}))}),
      Line(30, {S(0x40, Var(0)), S(0x57)}),
  };
  return p;
}

// Saved with its extended-memory banks: code, an empty bank, code, and an
// empty last bank.
Program Extended() {
  Program p = XL();
  p.extended = true;
  p.immediate = {Line(32768, {S(kSave, Str("D:XE.BAS"))})};
  p.banks = {{Line(100, {S(kPrint, Str("BANK ZERO"))}), Line(32768, {S(kEnd)})},
             {},
             {Line(200, {Text(kRem, "BANK TWO")})},
             {}};
  return p;
}

// Damage of each kind the decoders check for.
std::vector<std::pair<std::string, Bytes>> Damaged() {
  std::vector<std::pair<std::string, Bytes>> out;
  Bytes good = Basic().Build();
  // Truncated inside the code; the header still promises the whole program.
  out.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size()) - 20)});
  Program p = Basic();
  // A line whose length byte runs past the statement table.
  p.lines.push_back(Raw({0x50, 0x00, 0xF0, 0x06, 0x20, 0x16}));
  out.push_back({"long-line", p.Build()});
  Program q = Basic();
  // A statement end before the statement token, and a zero-length line.
  q.lines.insert(q.lines.begin(), Raw({0x05, 0x00, 0x06, 0x03, 0x20, 0x16}));
  q.lines.push_back(Raw({0x51, 0x00, 0x00}));
  out.push_back({"short-statement", q.Build()});
  Program r = Basic();
  // A REM whose text never meets its end mark, and unknown tokens.
  r.lines.push_back(RawLine(90, {S(kRem, Ascii(std::string(40, 'X')))}));
  r.lines.push_back(RawLine(91, {S(0x3F, Raw({0x16})), S(kPrint, Raw({0x0D, 0x7F, 0x16}))}));
  out.push_back({"unknown", r.Build()});
  Program x = Extended();
  x.banks.back() = {Raw({0x2C, 0x01, 0x01})};  // a line too short for its own header
  out.push_back({"bad-bank", x.Build()});
  Program y = Extended();
  y.banks.resize(1);
  out.push_back({"low-bank", y.Build() + Raw({0xFF, 0x3F})});
  return out;
}

void EmitCorpus(const std::string& corpus) {
  std::ifstream manifest(corpus + "/manifest.tsv");
  if (!manifest) {
    std::cerr << "no " << corpus << "/manifest.tsv: real programs left out\n";
    return;
  }
  std::string line;
  std::getline(manifest, line);  // column names
  while (std::getline(manifest, line)) {
    std::vector<std::string> f = TabFields(line);
    if (f.size() < 5) continue;
    int dialect = f[4] == "-tbs" ? kTurbo : f[4] == "-bxl" ? kXL : f[4] == "-bxe" ? kXE : kAtari;
    std::ifstream file(corpus + "/files/" + f[0], std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) continue;
    Emit(f[0], dialect | kShort, bytes);
    Emit(f[0], dialect | kToFile | kVerbose, bytes);
    Emit(f[0], dialect | kShort | kList, bytes);
    Emit(f[0], kAtari | kToFile | kAuto | kSalvage, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_fuzz_seeds OUTDIR [CORPUS_DIR]\n";
    return 2;
  }
  outDir = argv[1];
  EmitModes("basic", kAtari, Basic().Build());
  // Listings that cannot be written, or not created.
  Emit("basic", kAtari | kToFullDevice, Basic().Build());
  Emit("basic", kAtari | kAtariOut | kToMissingFolder, Basic().Build());
  EmitModes("turbo", kTurbo, Turbo().Build());
  EmitModes("xl", kXL, XL().Build());
  EmitModes("xe", kXE, XL().Build());
  EmitModes("extended", kXE, Extended().Build());
  Emit("turbo", kAtari | kShort | kAuto, Turbo().Build());
  Emit("xl", kTurbo | kToFile | kAutoFirst, XL().Build());
  Emit("extended", kAtari | kToFile | kAuto | kSalvage, Extended().Build());
  for (const auto& [name, bytes] : Damaged()) {
    Emit(name, kAtari | kToFile, bytes);
    Emit(name, kXE | kShort | kVerbose, bytes);
    Emit(name, kAtari | kToFile | kSalvage, bytes);
    Emit(name, kAtari | kShort | kSalvage | kAuto, bytes);
  }
  // Programs in a disk image, and an image given as the program: its
  // directory, with a chain that breaks.
  Emit("basic", kAtari | kShort | kInImage, Basic().Build());
  Emit("turbo", kTurbo | kToFile | kInImage, Turbo().Build());
  Emit("basic", kAtari | kInImage | kImageDirectory, Basic().Build());
  {
    Dos2Disk disk;
    disk.AddFile("LANDER.BAS", Basic().Build());
    PlacedFile broken = disk.AddFile("BROKEN.BAS", Turbo().Build());
    if (broken.sectors.size() > 1) disk.SetLink(broken.sectors[1], 9, broken.sectors[0], 125);
    Emit("image", kAtari | kShort, disk.disk.Atr());
  }
  if (argc > 2) EmitCorpus(argv[2]);
  std::cout << written << " seeds in " << outDir << "\n";
  return 0;
}
