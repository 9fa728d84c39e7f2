// The reports on a file whose chain is damaged and on a directory that was
// not listed whole, one line each for standard error or a directory view,
// without the path: the caller puts that before it ("LANDER.BAS: chain
// breaks at sector 87: ...").
#pragma once

#include <string>

#include "disk/file.h"
#include "disk/image.h"

// Empty for a sound chain. Names the sector where the chain breaks and
// why, and for a chain that stopped, how many bytes were read before; for
// one followed by its links alone past a wrong file number, that number,
// how the links ended and how many bytes they gave.
std::string DescribeChainDamage(const DiskFile& file);

// What became of a directory that was skipped or read in part, without
// its path: "skipped: it lies more than 32 levels below the main
// directory", "read in part: chain breaks at sector 30: ...".
std::string DescribeDirectoryDamage(const DirectoryDamage& damage);

// The disk's DOS and its free sectors, as its own map counts them, for the
// directory view's last line: "DOS 2.0S: 670 free sectors", "SpartaDOS: 1
// free sector", or where the map cannot be read, why ("DOS 2.0S: free
// sectors not counted: its VTOC (sector 360) is none ...").
std::string DescribeDisk(const DiskImage& image, const DiskDirectory& directory);

// The same as data: the DOS ("DOS 2.0S", "SpartaDOS") and its free sectors,
// or why they are not counted.
struct DiskSummary {
  std::string kind;
  bool counted = false;
  uint32_t free = 0;
  std::string why;  // where not counted
};
DiskSummary SummarizeDisk(const DiskImage& image, const DiskDirectory& directory);
