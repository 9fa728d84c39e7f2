// The sectors of Atari DOS 2.0S, 2.0D and 2.5 and of MyDOS as they lie on
// the disk: the directory entries, the links of the data sectors and the
// VTOC, for the side that reads them and the side that writes them alike.
//
// Sector 360 is the VTOC (byte 0 the DOS code: 1 DOS 1, 2 DOS 2.x, 3 and
// up large MyDOS disks; see dos2_vtoc.h), sectors 361-368 the directory:
// 64 entries of 16 bytes, eight a sector, in the first 128 bytes of each
// sector. Entry i is file number i.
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
// Next sector 0 ends the chain. A MyDOS file with flag 0x04 on a disk of
// 1023 sectors or more links with a 16-bit sector number, high byte first,
// and carries no file number; on smaller disks those bits still hold one.
// A DOS 1 file (no 0x02) counts its bytes only in a short sector, marked
// by bit 7 of the count byte.
#pragma once

#include <cstdint>

const uint32_t kDos2VtocSector = 360;
const uint32_t kDos2MainDirectory = 361;
const uint32_t kDos2DirectorySectors = 8;
const int kDos2Entries = 64;  // eight sectors of eight
const int kDos2EntrySize = 16;
const uint32_t kDos2WideLinkDisk = 1023;  // sectors from which MyDOS links with 16 bits

enum Dos2Flag : uint8_t {
  kDos2OpenForOutput = 0x01,
  kDos2WrittenByDos2 = 0x02,
  kDos2WideLinks = 0x04,
  kDos2Subdirectory = 0x10,
  kDos2Locked = 0x20,
  kDos2InUse = 0x40,
  kDos2Deleted = 0x80,
  // Without kDos2InUse: a DOS 2.5 file above sector 719.
  kDos2HighDos25 = kDos2OpenForOutput | kDos2WrittenByDos2,
};

// Where the fields of an entry start.
enum Dos2EntryField {
  kDos2EntryFlags = 0,
  kDos2EntrySectors = 1,
  kDos2EntryStart = 3,
  kDos2EntryName = 5,       // eight bytes
  kDos2EntryExtension = 13  // three bytes
};

inline uint16_t Dos2Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
inline void PutDos2Word(uint8_t* bytes, uint32_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline bool IsDos2Subdirectory(uint8_t flags) {
  return (flags & (kDos2Subdirectory | kDos2InUse)) == kDos2Subdirectory;
}

// An entry that a listing shows, or follows as a subdirectory.
inline bool IsDos2Listed(uint8_t flags) {
  if (flags & kDos2Deleted) return false;
  return IsDos2Subdirectory(flags) || (flags & kDos2InUse) || (flags & kDos2HighDos25) == kDos2HighDos25;
}

// The link at the end of a data sector of `size` bytes.
struct Dos2Link {
  uint32_t next = 0;
  uint8_t fileNumber = 0;  // 0 with wide links, which carry none
  uint8_t used = 0;        // the count byte as it stands
};

inline Dos2Link ReadDos2Link(const uint8_t* sector, uint32_t size, bool wide) {
  const uint8_t* link = sector + size - 3;
  Dos2Link read;
  if (wide) {
    read.next = (static_cast<uint32_t>(link[0]) << 8) | link[1];
  } else {
    read.fileNumber = link[0] >> 2;
    read.next = (static_cast<uint32_t>(link[0] & 3) << 8) | link[1];
  }
  read.used = link[2];
  return read;
}

inline void WriteDos2Link(uint8_t* sector, uint32_t size, bool wide, const Dos2Link& written) {
  uint8_t* link = sector + size - 3;
  if (wide) {
    link[0] = static_cast<uint8_t>(written.next >> 8);
  } else {
    link[0] = static_cast<uint8_t>((written.fileNumber << 2) | ((written.next >> 8) & 3));
  }
  link[1] = static_cast<uint8_t>(written.next);
  link[2] = written.used;
}

// The VTOC code MyDOS writes on a disk too large for the DOS 2 bitmap.
inline uint32_t LargeMyDosCode(uint32_t sectorCount) { return 2 + (sectorCount / 8 + 266) / 256; }

inline bool IsDosVtocCode(uint8_t code, uint32_t sectorCount) {
  return code == 1 || code == 2 || (code >= 3 && code == LargeMyDosCode(sectorCount));
}
