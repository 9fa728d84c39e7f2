// The sectors of SpartaDOS and BW-DOS as they lie on the disk: the boot
// sector's fields, the sector maps and the directory entries, for the
// side that reads them and the side that will write them alike.
//
// Boot sector 1 (128 bytes on every density):
//   7      0x80 on a SpartaDOS disk
//   9-10   first sector map of the main directory
//   11-12  sectors on the disk
//   13-14  free sectors
//   15     sectors of the bitmap
//   16-17  first sector of the bitmap: one bit a sector from sector 0,
//          bit 7 first, set for a free sector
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
//   0      status: 0x01 protected, 0x08 in use, 0x10 deleted, 0x20
//          subdirectory, 0x80 open for write; 0 ends the directory
//   1-2    first sector map
//   3-5    length in bytes
//   6-13   name, 14-16 extension, padded with spaces
//   17-22  date and time
// An entry is listed when in use and not deleted.
#pragma once

#include <cstdint>

const int kSpartaEntrySize = 23;

enum SpartaBootField {
  kSpartaBootMark = 7,
  kSpartaBootMainMap = 9,
  kSpartaBootSectors = 11,
  kSpartaBootFree = 13,
  kSpartaBootBitmapSectors = 15,
  kSpartaBootBitmap = 16,
  kSpartaBootSectorSize = 31,
};

enum SpartaStatus : uint8_t {
  kSpartaProtected = 0x01,
  kSpartaInUse = 0x08,
  kSpartaDeleted = 0x10,
  kSpartaSubdirectory = 0x20,
  kSpartaOpenForWrite = 0x80,
};

enum SpartaEntryField {
  kSpartaEntryStatus = 0,
  kSpartaEntryMap = 1,
  kSpartaEntryLength = 3,
  kSpartaEntryName = 6,       // eight bytes
  kSpartaEntryExtension = 14  // three bytes
};

// Where the data sectors of a sector map start.
const int kSpartaMapData = 4;

inline uint16_t SpartaWord(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

inline uint32_t SpartaLength(const uint8_t* bytes) {
  return bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8) | (static_cast<uint32_t>(bytes[2]) << 16);
}

inline bool IsSpartaListed(uint8_t status) { return (status & kSpartaInUse) && !(status & kSpartaDeleted); }
