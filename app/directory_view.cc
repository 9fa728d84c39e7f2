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
// none where it would pick none (a header the run would refuse).
std::optional<Dialect> ProgramDialect(const DiskBytes& bytes, bool salvage) {
  CMemFile program;
  Dialect dialect;
  if (!program.OpenBytes(bytes.data(), bytes.size()) ||
      !FindProgramDialect(program, program.GetLength(), salvage, &dialect))
    return std::nullopt;
  return dialect;
}

std::string Remarks(const DiskFile& file) {
  if (!file.damage.IsSound()) return DescribeChainDamage(file);
  return file.neverClosed ? "opened for output and never closed" : "";
}

}  // namespace

void ForEachDirectoryFile(const ImageSource& source,
                          const std::function<void(const DiskFile& file, bool lookedInto,
                                                   const DiskBytes& bytes, bool basic)>& visit) {
  const DiskImage& image = source.Image();
  // The files of a disk hold no more bytes than the disk, unless their
  // chains share sectors; reading stops where they would hold far more,
  // so that a hostile image costs no more than a full disk.
  const uint64_t readable = uint64_t{image.bodySize} + 65536;
  uint64_t read = 0;
  DiskBytes bytes;
  for (const DiskFile& file : source.Directory().files) {
    read += file.size;
    const bool lookedInto = read <= readable;
    bytes.clear();
    if (lookedInto) ReadDiskFile(image, file, &bytes);
    const bool basic = lookedInto && LooksLikeProgram(bytes.data(), static_cast<int32_t>(bytes.size()));
    visit(file, lookedInto, bytes, basic);
  }
}

std::vector<DirectoryRow> DirectoryRows(const ImageSource& source, bool salvage) {
  std::vector<DirectoryRow> rows;
  ForEachDirectoryFile(source,
                       [&](const DiskFile& file, bool lookedInto, const DiskBytes& bytes, bool basic) {
                         DirectoryRow row;
                         row.file = &file;
                         row.lookedInto = lookedInto;
                         row.basic = basic;
                         if (row.basic) row.dialect = ProgramDialect(bytes, salvage);
                         row.remarks = Remarks(file);
                         rows.push_back(row);
                       });
  return rows;
}

void ReportDirectoryLimits(const ImageSource& source, bool lookedIntoAll, CMessages& messages) {
  source.ReportDirectoryDamage(messages);
  if (!lookedIntoAll) {
    messages.Report(
        "Files of disk image '%s' share sectors: those beyond the disk's size were not looked into\n",
        source.Path().c_str());
  }
}

void PrintDiskDirectory(const ImageSource& source, bool salvage, CListing& out, CMessages& messages) {
  const DiskDirectory& directory = source.Directory();
  int pathWidth = 0;
  int sizeWidth = 1;
  int sectorsWidth = 1;
  for (const DiskFile& file : directory.files) {
    pathWidth = std::max(pathWidth, static_cast<int>(file.path.size()));
    sizeWidth = std::max(sizeWidth, static_cast<int>(std::to_string(file.size).size()));
    sectorsWidth = std::max(sectorsWidth, static_cast<int>(std::to_string(file.sectors).size()));
  }
  bool lookedIntoAll = true;
  for (const DirectoryRow& row : DirectoryRows(source, salvage)) {
    const DiskFile& file = *row.file;
    lookedIntoAll = lookedIntoAll && row.lookedInto;
    out.Printf("%-*s  %*u  %*u", pathWidth, file.path.c_str(), sizeWidth, file.size, sectorsWidth,
               file.sectors);
    if (file.locked) out.Text("  locked");
    if (row.basic) out.Printf("  %s", row.dialect ? DialectName(*row.dialect) : "BASIC?");
    if (!row.remarks.empty()) out.Printf("  %s", row.remarks.c_str());
    out.Text("\n");
  }
  out.Printf("%s\n", DescribeDisk(source.Image(), directory).c_str());
  ReportDirectoryLimits(source, lookedIntoAll, messages);
}
