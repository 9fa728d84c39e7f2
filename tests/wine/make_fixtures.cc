// Writes the project's own inputs of the Windows comparison into a folder:
// the sample programs inside disk images, a program whose bytes a text-mode
// read or write would change, and images that fail in each way the tool
// reports.
//
//   wine_fixtures FOLDER
//
//   disk.atr    DOS 2: LANDER.BAS, LANDER.TUR (so "LANDER" fits two
//               files), TITLE.BAS, NOTES.TXT, and BROKEN.BAS, whose chain
//               breaks at its third sector
//   blank.atr   an image with no directory
//   mydos.atr   MyDOS, its VTOC agreeing: DOS.SYS (locked), README.TXT and
//               the folder TOOLS with SORT.TUR, for the commands that write
//   fresh.xfd   a new, empty DOS 2.0S image without a header
//   sparta.atr  SpartaDOS: LANDER.BAS, which no command writes over
//   binary.bas  10 REM A<CR><LF><1A>B
//               26 PRINT "<1A><CR><LF>"
//               (line 26 is 0x1A, line 10 0x0A, as their numbers' bytes)
#include <cstdio>
#include <string>

#include "disk/writer.h"
#include "support/disk_builder.h"
#include "support/program_builder.h"
#include "support/samples.h"

using namespace fixture;

namespace {

Bytes Binary() {
  Program p;
  p.lines = {Line(10, {Text(kRem,
                            "A\r\n\x1A"
                            "B")}),
             Line(26, {S(kPrint, Str("\x1A\r\n"))})};
  return p.Build();
}

Bytes Disk() {
  Dos2Disk d;
  d.AddFile("LANDER.BAS", LanderProgram());
  d.AddFile("LANDER.TUR", PrimesProgram());
  d.AddFile("TITLE.BAS", TitleProgram());
  d.AddFile("NOTES.TXT", Ascii("Notes\x9B"));
  PlacedFile broken = d.AddFile("BROKEN.BAS", LanderProgram());
  // Another file's number in its third sector's link.
  d.SetLink(broken.sectors[2], broken.index + 1, broken.sectors[3], 125);
  return d.disk.Atr();
}

Bytes MyDos() {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("DOS.SYS", Bytes(900, 0x60), 0x62);
  d.AddFile("README.TXT", Ascii("Tools for the machine.\x9B"));
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("SORT.TUR", PrimesProgram(), 0x42, tools);
  d.WriteVtoc(true);
  return d.disk.Atr();
}

Bytes Fresh() {
  std::vector<uint8_t> bytes;
  NewDiskImage(DiskKind::kDos2Single, DiskImageKind::kXfd, &bytes);
  return bytes;
}

Bytes Sparta() {
  SpartaDisk d;
  d.AddFile("LANDER.BAS", LanderProgram());
  d.Finish();
  return d.disk.Atr();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wine_fixtures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = WriteFile(folder + "/disk.atr", Disk()) &&
                  WriteFile(folder + "/blank.atr", SectorDisk(720, 128).Atr()) &&
                  WriteFile(folder + "/binary.bas", Binary()) && WriteFile(folder + "/mydos.atr", MyDos()) &&
                  WriteFile(folder + "/fresh.xfd", Fresh()) && WriteFile(folder + "/sparta.atr", Sparta());
  if (!ok) fprintf(stderr, "wine_fixtures: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
