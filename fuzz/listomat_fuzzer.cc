// Runs the whole tool on arbitrary bytes.
//
// Input layout: the first two bytes choose the command line, the rest is
// the program file. First byte:
//   bits 0-1  dialect: Atari BASIC, -tbs, -bxl, -bxe
//   bits 2-3  output: full, -short, -atari, -atari -short
//   bit 4     -verbose
//   bit 5     -noinverse
//   bit 6     listing into a file (else standard output)
//   bit 7     with bit 6: the listing path lies in a folder that does not
//             exist, so the run falls back to standard output; without it:
//             the listing goes to a link to /dev/full, where writes fail
// Second byte:
//   bit 0     -list
//   bit 1     -utf8
//   bit 2     -ansi (after -utf8, so it wins when both are set)
//   bit 3     -salvage
//   bit 4     -auto after the dialect option, so that it wins
//   bit 5     -auto before it, so that a dialect option given wins
//   bit 6     the program is the file PROG.BAS of a DOS 2 disk image,
//             listed as disk.atr:PROG.BAS
//   bit 7     with bit 6: the image's directory instead (disk.atr alone)
//
// A program that begins with the ATR signature is itself taken for an
// image, so the directory of a hostile image is fuzzed too.
//
// Every run happens in one scratch folder of its own, with relative
// paths, since an argument beginning with "/" is an option. A -utf8 or
// -ansi listing, on standard output or in a file, must be clean UTF-8. A
// listing in a file must be the same, with the same status, when the
// input is read through its handle, byte by byte, instead of from memory.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/run.h"
#include "scratch.h"
#include "support/disk_builder.h"
#include "text_check.h"

namespace {

const char kProgram[] = "prog.bas";
const char kImage[] = "disk.atr";
const char* const kScratchFiles[] = {kProgram, kImage, "out.lst", "stdout.lst", "full.lst", nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if (EnterScratchFolder("listomat-fuzz", kScratchFiles) && symlink("/dev/full", "full.lst") != 0)
    perror("full.lst");
  const unsigned choice = data[0];
  const unsigned more = data[1];
  const bool inImage = (more & 0x40) != 0;
  if (inImage) {
    fixture::Dos2Disk disk;
    disk.AddFile("PROG.BAS", fixture::Bytes(data + 2, data + size));
    const fixture::Bytes image = disk.disk.Atr();
    WriteFile(kImage, image.data(), image.size());
  } else {
    WriteFile(kProgram, data + 2, size - 2);
  }

  std::vector<const char*> args = {"listomat"};
  static const char* const kDialects[] = {nullptr, "-tbs", "-bxl", "-bxe"};
  if (more & 0x20) args.push_back("-auto");
  if (kDialects[choice & 3]) args.push_back(kDialects[choice & 3]);
  if (more & 0x10) args.push_back("-auto");
  if (more & 0x08) args.push_back("-salvage");
  switch ((choice >> 2) & 3) {
    case 1:
      args.push_back("-short");
      break;
    case 2:
      args.push_back("-atari");
      break;
    case 3:
      args.push_back("-atari");
      args.push_back("-short");
      break;
    default:
      break;
  }
  if (choice & 0x10) args.push_back("-verbose");
  if (choice & 0x20) args.push_back("-noinverse");
  if (more & 0x01) args.push_back("-list");
  if (more & 0x02) args.push_back("-utf8");
  if (more & 0x04) args.push_back("-ansi");
  const bool ansi = (more & 0x04) != 0;
  const bool utf8 = ansi || (more & 0x02) != 0;
  args.push_back(!inImage ? kProgram : more & 0x80 ? kImage : "disk.atr:PROG.BAS");
  if (choice & 0x40) {
    args.push_back(choice & 0x80 ? "missing/out.lst" : "out.lst");
  } else if (choice & 0x80) {
    args.push_back("full.lst");
  }
  args.push_back(nullptr);

  // A UTF-8 listing on standard output is caught in a file to be checked.
  int savedStdout = -1;
  if (utf8) {
    fflush(stdout);
    int capture = open("stdout.lst", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    savedStdout = dup(1);
    if (capture < 0 || savedStdout < 0 || dup2(capture, 1) < 0) abort();
    close(capture);
    unlink("out.lst");  // a listing left by an earlier input is not this one's
  }
  int status = RunListomat(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()));
  // A run either completes or stops; anything else is a fault.
  if (status != 0 && status != 1) abort();
  if (savedStdout >= 0) {
    fflush(stdout);
    dup2(savedStdout, 1);
    close(savedStdout);
    if (!IsCleanUtf8Listing(Slurp("stdout.lst"), ansi)) abort();
    if ((choice & 0xC0) == 0x40 && !IsCleanUtf8Listing(Slurp("out.lst"), ansi)) abort();
  }
  if ((choice & 0xC0) == 0x40) {
    const std::string listing = Slurp("out.lst");
    unlink("out.lst");
    SetInputThroughHandle(true);
    int again = RunListomat(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()));
    SetInputThroughHandle(false);
    if (again != status || Slurp("out.lst") != listing) abort();
  }
  return 0;
}
