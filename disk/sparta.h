// SpartaDOS and BW-DOS: the boot sector, directories and sector maps.
//
// Boot sector 1 (128 bytes on every density):
//   7      0x80 on a SpartaDOS disk
//   9-10   first sector map of the main directory
//   31     sector size: 0x80 for 128, 0x00 for 256
// A file (and a directory) is a chain of sector maps:
//   0-1    next map, 0 for the last
//   2-3    previous map
//   4-     data sectors in file order, two bytes each, 0 a hole that reads
//          as zeros (62 to a 128-byte map, 126 to a 256-byte one)
// The length in the directory entry is exact; the last sector counts only
// up to it.
//
// A directory is a file of 23-byte entries; the first describes the
// directory itself (bytes 3-5 its length), the others are
//   0      status: 0x08 in use, 0x10 deleted, 0x20 subdirectory, 0x80 open
//          for write; 0 ends the directory
//   1-2    first sector map
//   3-5    length in bytes
//   6-13   name, 14-16 extension, padded with spaces
//   17-22  date and time
// An entry is listed when in use and not deleted.
#pragma once

#include "disk/file.h"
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
