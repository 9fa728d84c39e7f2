#include "disk/report.h"

#include <cstdio>

#include "disk/dos2_vtoc.h"
#include "disk/sparta.h"
#include "disk/walk.h"

namespace {

// Where a chain followed by its links alone ended, after its wrong file
// number: "" at its last link.
std::string LinksEnd(const ChainDamage& d) {
  char text[160];
  switch (d.fault) {
    case ChainFault::kShorterThanEntry:
      snprintf(text, sizeof text, ", which end after %u sectors, the entry says %u", d.found, d.expected);
      return text;
    case ChainFault::kLongerThanEntry:
      snprintf(text, sizeof text, ", up to the entry's %u sectors", d.expected);
      return text;
    case ChainFault::kLinkOutside:
      snprintf(text, sizeof text, ", up to sector %u: link to sector %u, outside the disk's %u sectors",
               d.sector, d.found, d.expected);
      return text;
    case ChainFault::kLoop:
      snprintf(text, sizeof text, ", up to sector %u: link back to sector %u, read before", d.sector,
               d.found);
      return text;
    case ChainFault::kByteCount:
      snprintf(text, sizeof text, "; byte count %u at sector %u, more than the %u it holds", d.found,
               d.sector, d.expected);
      return text;
    default:
      return "";
  }
}

}  // namespace

std::string DescribeChainDamage(const DiskFile& file) {
  const ChainDamage& d = file.damage;
  char text[256];
  if (file.linksAlone) {
    snprintf(text, sizeof text, "file number %u at sector %u, expected %u: followed by its links alone",
             d.found, d.sector, d.expected);
    std::string report = text + LinksEnd(file.linksEnd);
    snprintf(text, sizeof text, "; %u bytes read", file.size);
    report += text;
    if (file.neverClosed) report += "; the file was opened for output and never closed";
    return report;
  }
  switch (d.fault) {
    case ChainFault::kNone:
      return "";
    case ChainFault::kStartOutside:
      snprintf(text, sizeof text,
               "chain breaks at sector %u: the first sector, outside the disk's %u sectors", d.sector,
               d.expected);
      break;
    case ChainFault::kLinkOutside:
      snprintf(text, sizeof text,
               "chain breaks at sector %u: link to sector %u, outside the disk's %u sectors", d.sector,
               d.found, d.expected);
      break;
    case ChainFault::kWrongFileNumber:
      snprintf(text, sizeof text, "chain breaks at sector %u: file number %u, expected %u", d.sector, d.found,
               d.expected);
      break;
    case ChainFault::kLoop:
      snprintf(text, sizeof text, "chain breaks at sector %u: link back to sector %u, read before", d.sector,
               d.found);
      break;
    case ChainFault::kByteCount:
      snprintf(text, sizeof text, "chain damaged at sector %u: byte count %u, more than the %u it holds",
               d.sector, d.found, d.expected);
      break;
    case ChainFault::kLongerThanEntry:
      snprintf(text, sizeof text, "chain damaged at sector %u: it runs past the entry's %u sectors, to %u",
               d.sector, d.expected, d.found);
      break;
    case ChainFault::kShorterThanEntry:
      snprintf(text, sizeof text, "chain damaged at sector %u: it ends after %u sectors, the entry says %u",
               d.sector, d.found, d.expected);
      break;
    case ChainFault::kMapsEndEarly:
      snprintf(text, sizeof text,
               "chain breaks at sector %u: the sector maps end before the entry's %u bytes", d.sector,
               d.expected);
      break;
  }
  std::string report = text;
  if (d.Stops()) {
    snprintf(text, sizeof text, "; %u bytes read", file.size);
    report += text;
  }
  if (file.neverClosed) report += "; the file was opened for output and never closed";
  return report;
}

std::string DescribeDirectoryDamage(const DirectoryDamage& damage) {
  char text[160];
  switch (damage.fault) {
    case BranchFault::kTooDeep:
      snprintf(text, sizeof text, "skipped: it lies more than %d levels below the main directory",
               WalkState::kMaxDepth);
      return text;
    case BranchFault::kTooMany:
      snprintf(text, sizeof text, "skipped: more than %u directories, more than any disk holds",
               static_cast<unsigned>(WalkState::kMaxDirectories));
      return text;
    case BranchFault::kStartOutside:
      snprintf(text, sizeof text, "skipped: its first sector, %u, is outside the disk's %u sectors",
               damage.sector, damage.sectorCount);
      return text;
    case BranchFault::kRepeated:
      snprintf(text, sizeof text, "skipped: it starts at sector %u, where ", damage.sector);
      return text + (damage.earlier.empty() ? "the main directory starts"
                                            : "directory '" + damage.earlier + "' starts");
    case BranchFault::kNoDirectory:
      snprintf(text, sizeof text, "skipped: sectors %u-%u hold no directory", damage.sector,
               damage.sector + 7);
      return text;
    case BranchFault::kUnreadable:
      return "skipped: " + DescribeChainDamage(damage.chain);
    case BranchFault::kReadInPart:
      return "read in part: " + DescribeChainDamage(damage.chain);
  }
  return "";
}

DiskSummary SummarizeDisk(const DiskImage& image, const DiskDirectory& directory) {
  DiskSummary summary;
  const bool sparta = directory.format == DiskFormat::kSpartaDos;
  summary.kind = sparta ? "SpartaDOS" : Dos2DiskKind(image, directory.format);
  FreeSectors free;
  summary.counted =
      sparta ? ReadSpartaFree(image, &free, &summary.why) : ReadDos2Free(image, &free, &summary.why);
  if (summary.counted) summary.free = free.Count();
  return summary;
}

std::string DescribeDisk(const DiskImage& image, const DiskDirectory& directory) {
  const DiskSummary s = SummarizeDisk(image, directory);
  if (!s.counted) return s.kind + ": free sectors not counted: " + s.why;
  return s.kind + ": " + std::to_string(s.free) + (s.free == 1 ? " free sector" : " free sectors");
}
