// Finding a file of a disk image by the path a user types after "IMAGE:".
//
// Directory levels are separated by "/", ">" or a backslash, on every
// system ("TOOLS/SORT.TUR", "TOOLS>SORT.TUR"), and every level is matched
// without regard to case. A path that is a file's spelling level for level
// ("BOO.TB~2") is that file.
// Otherwise a level also matches the name that several entries share
// ("BOO.TB"), and a level typed without an extension a name with one;
// such a path finds a file only when it fits no other.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "disk/file.h"

enum class DiskLookupStatus {
  kFound,
  kNotFound,
  kAmbiguous,  // more than one file fits; `candidates` holds them
};

struct DiskLookup {
  DiskLookupStatus status = DiskLookupStatus::kNotFound;
  size_t index = 0;  // into DiskDirectory::files, when found
  std::vector<size_t> candidates;
};

DiskLookup FindDiskFile(const DiskDirectory& directory, const std::string& path);
