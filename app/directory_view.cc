#include "app/directory_view.h"

#include <algorithm>
#include <string>

#include "app/detection.h"
#include "dialect/dialect.h"
#include "disk/report.h"
#include "program/layout.h"
#include "stream/memfile.h"

namespace {

// For a tokenized BASIC program, the dialect -auto would pick for it, or
// "BASIC?" where it would pick none (a header the run would refuse);
// null for any other file.
const char* ProgramKind(const DiskBytes& bytes, bool salvage) {
  if (!LooksLikeProgram(bytes.data(), static_cast<int32_t>(bytes.size()))) return nullptr;
  CMemFile program;
  Dialect dialect;
  if (!program.OpenBytes(bytes.data(), bytes.size()) ||
      !FindProgramDialect(program, program.GetLength(), salvage, &dialect))
    return "BASIC?";
  return DialectName(dialect);
}

std::string Remarks(const DiskFile& file) {
  if (!file.damage.IsSound()) return DescribeChainDamage(file);
  return file.neverClosed ? "opened for output and never closed" : "";
}

}  // namespace

void PrintDiskDirectory(const ImageSource& source, bool salvage, CListing& out, CMessages& messages) {
  const DiskImage& image = source.Image();
  const DiskDirectory& directory = source.Directory();
  int pathWidth = 0;
  int sizeWidth = 1;
  for (const DiskFile& file : directory.files) {
    pathWidth = std::max(pathWidth, static_cast<int>(file.path.size()));
    sizeWidth = std::max(sizeWidth, static_cast<int>(std::to_string(file.size).size()));
  }
  // The files of a disk hold no more bytes than the disk, unless their
  // chains share sectors; reading stops where they would hold far more,
  // so that a hostile image costs no more than a full disk.
  const uint64_t readable = uint64_t{image.bodySize} + 65536;
  uint64_t read = 0;
  bool lookedIntoAll = true;
  DiskBytes bytes;
  for (const DiskFile& file : directory.files) {
    const char* kind = nullptr;
    read += file.size;
    if (read <= readable) {
      bytes.clear();
      ReadDiskFile(image, file, &bytes);
      kind = ProgramKind(bytes, salvage);
    } else {
      lookedIntoAll = false;
    }
    const std::string remarks = Remarks(file);
    out.Printf("%-*s  %*u", pathWidth, file.path.c_str(), sizeWidth, file.size);
    if (kind) out.Printf("  %s", kind);
    if (!remarks.empty()) out.Printf("  %s", remarks.c_str());
    out.Text("\n");
  }
  if (!directory.complete) {
    messages.Report("Directory of disk image '%s' listed in part: it goes beyond what any disk holds\n",
                    source.Path().c_str());
  }
  if (!lookedIntoAll) {
    messages.Report(
        "Files of disk image '%s' share sectors: those beyond the disk's size were not looked into\n",
        source.Path().c_str());
  }
}
