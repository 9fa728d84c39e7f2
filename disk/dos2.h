// Atari DOS 2.0S, 2.0D and 2.5, and MyDOS: the directory and the sector
// chains of its files, read by the layout of dos2_layout.h. A file number
// other than the entry's stops the chain before that sector, as DOS does
// (with -salvage the links are followed on, up to the entry's sector
// count).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/file.h"
#include "disk/image.h"
#include "disk/walk.h"

// Entry i of the directory whose first sector is `first`; null where that
// sector is not on the disk.
const uint8_t* Dos2EntryAt(const DiskImage& image, uint32_t first, int i);

// The entries of a directory that a listing shows or follows, in order, up
// to the first flag byte 0.
struct Dos2Listed {
  int index;
  const uint8_t* entry;  // its 16 bytes
  std::string name;      // as EntryName gives it
};
std::vector<Dos2Listed> ListedDos2Entries(const DiskImage& image, uint32_t first);

// Lists the directory at sectors 361-368 and its MyDOS subdirectories,
// following every chain by the rule given. False when those sectors hold
// no directory: too few sectors, entries that are mostly not names of
// files on this disk, or an empty directory behind a VTOC that no DOS 2
// wrote.
bool ListDos2Directory(const DiskImage& image, WalkState& walk, ChainRule rule, DiskDirectory* directory);

// Whether sectors 361-368 hold a directory, as ListDos2Directory takes
// it.
bool LooksLikeDos2Directory(const DiskImage& image);

// Whether sectors 361-368 hold a directory with files in it, most of them
// named and starting on the disk.
bool HasDos2Files(const DiskImage& image);

// Follows a file's chain by its rule, appending its bytes to `out` and
// the sectors read to `chain` where they are given, and sets its size,
// sectors and damage. False when the walk ran out of budget first.
bool ReadDos2Chain(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out,
                   std::vector<uint32_t>* chain = nullptr);
