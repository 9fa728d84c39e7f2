// Module disk/: ATR and XFD disk images, read from memory into their
// DOS 2, MyDOS or SpartaDOS directories and the bytes of their files, and a
// file found by its path. Uses no other module.
//
// Reading a disk image's directory and its files: the entry points.
//
//   DiskImage image;
//   if (!OpenDiskImage(bytes, size, kind, &image)) ...      // can't read it
//   DiskDirectory directory;
//   if (!ReadDiskDirectory(image, &directory, rule)) ...    // no directory
//   DiskBytes program;
//   ChainDamage damage = ReadDiskFile(image, directory.files[i], &program);
//
// SpartaDOS is tried first, by the marks of its boot sector, then the DOS 2
// directory at sector 361 (which also covers DOS 2.5 and MyDOS). Where
// the boot sector has the marks but leads to no plausible directory, the
// DOS 2 directory is read instead if it holds files.
#pragma once

#include "disk/file.h"
#include "disk/image.h"

// Lists every file with its path, its size and the state of its chain,
// each DOS 2 chain followed by `rule`. False when the image holds no
// directory this module can read.
bool ReadDiskDirectory(const DiskImage& image, DiskDirectory* directory, ChainRule rule = ChainRule::kStrict);

// Appends the bytes of a listed file to `out`, up to where its chain
// breaks, and returns the damage (the same as the listing found, by the
// same rule).
ChainDamage ReadDiskFile(const DiskImage& image, const DiskFile& file, DiskBytes* out);
