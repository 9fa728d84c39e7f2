// Atari DOS 2.0S, 2.0D and 2.5, and MyDOS: the directory and the sector
// chains of its files.
//
// Sector 360 is the VTOC (byte 0 the DOS code: 1 DOS 1, 2 DOS 2.x, 3 and
// up large MyDOS disks), sectors 361-368 the directory: 64 entries of 16
// bytes, eight a sector, in the first 128 bytes of each sector. Entry i is
// file number i.
//   0      flags: 0x01 open for output, 0x02 written by DOS 2, 0x04 MyDOS
//          16-bit links, 0x10 MyDOS subdirectory, 0x20 locked, 0x40 in
//          use, 0x80 deleted; 0 ends the directory
//   1-2    sector count
//   3-4    first sector
//   5-12   name, 13-15 extension, padded with spaces
// An entry is a file when bit 0x40 is set, or bits 0x03: DOS 2.5 writes
// 0x03 for a file that reaches above sector 719, so that DOS 2.0 leaves it
// alone. Only with 0x40 does 0x01 mean the file was left open for output.
// A MyDOS subdirectory (0x10 without 0x40) starts eight sectors laid out
// like 361-368.
//
// The last three bytes of each data sector are its link:
//   size-3  bits 7-2 the file number, bits 1-0 bits 9-8 of the next sector
//   size-2  bits 7-0 of the next sector
//   size-1  data bytes used in this sector
// Next sector 0 ends the chain. A file number other than the entry's stops
// the chain before that sector, as DOS does (with -salvage the links are
// followed on, up to the entry's sector count). A MyDOS file with flag 0x04 on
// a disk of 1023 sectors or more links with a 16-bit sector number, high
// byte first, and carries no file number; on smaller disks those bits
// still hold one. A DOS 1 file (no 0x02) counts its bytes only in a short
// sector, marked by bit 7 of the count byte.
#pragma once

#include "disk/file.h"
#include "disk/image.h"
#include "disk/walk.h"

// Lists the directory at sectors 361-368 and its MyDOS subdirectories,
// following every chain by the rule given. False when those sectors hold
// no directory: too few sectors, entries that are mostly not names of
// files on this disk, or an empty directory behind a VTOC that no DOS 2
// wrote.
bool ListDos2Directory(const DiskImage& image, WalkState& walk, ChainRule rule, DiskDirectory* directory);

// Whether sectors 361-368 hold a directory with files in it, most of them
// named and starting on the disk.
bool HasDos2Files(const DiskImage& image);

// Follows a file's chain by its rule, appending its bytes to `out` when
// one is given, and sets its size and damage. False when the walk ran out
// of budget first.
bool ReadDos2Chain(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out);
