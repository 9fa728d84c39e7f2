// SpartaDOS and BW-DOS: the boot sector, directories and sector maps,
// read by the layout of sparta_layout.h.
#pragma once

#include "disk/file.h"
#include "disk/free_sectors.h"
#include "disk/image.h"
#include "disk/walk.h"

// The marks of a SpartaDOS disk in its boot sector: the 0x80 at byte 7, a
// sector size that agrees with the image's, and a main directory map on
// the disk. Sector 361 of such a disk is plain file data, so this comes
// before any DOS 2 reading.
bool LooksLikeSpartaDos(const DiskImage& image);

// Whether the main directory that the boot sector points at looks like
// one: its own entry gives no parent and a length that holds it, and most
// of its files have names of text and maps on the disk. The boot marks
// alone occur by chance on DOS 2 disks.
bool HasSpartaDirectory(const DiskImage& image);

// Lists the main directory and its subdirectories, following every file's
// sector maps. False when the main directory cannot be read.
bool ListSpartaDirectory(const DiskImage& image, WalkState& walk, DiskDirectory* directory);

// Reads a file through its sector maps, appending its bytes to `out` when
// one is given, and sets its size and damage. False when the walk ran out
// of budget first.
bool ReadSpartaFile(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out);

// The bitmap the boot sector places (a bit for each sector from 0 to the
// disk's count, bit 7 first, set for a free one); false, with the reason,
// where it places none on the disk.
bool ReadSpartaFree(const DiskImage& image, FreeSectors* free, std::string* why);
