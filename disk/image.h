// The disk image container: ATR files and headerless XFD files, held in
// memory, read as numbered sectors.
//
// ATR: a 16-byte header, then the sectors in order.
//   0-1   0x96 0x02
//   2-3   body size in 16-byte paragraphs, low word (the header not counted)
//   4-5   sector size: 128 or 256
//   6     high byte of the paragraph count
//   7-15  not needed for reading
// Sector n of a 128-byte disk starts at 16 + (n-1)*128. On a 256-byte disk
// sectors 1-3 hold 128 bytes each: most images store them short, so sector
// n >= 4 starts at 16 + 384 + (n-4)*256; a few pad them to 256 bytes (data
// in the first half), so sector n starts at 16 + (n-1)*256. The body size
// tells the two apart: 384 + k*256 is short, k*256 is padded.
//
// The size field is believed only when it fits inside the file and gives
// one of those layouts (first with its high byte, then without it, which
// some writers fill with junk); otherwise the file's own length counts and
// a partial last sector is left out.
//
// XFD: the sectors alone. Three sizes are taken: 720 sectors of 128 bytes
// (92160 bytes, single density), 1040 of 128 (133120, enhanced density),
// and 720 of 256 with sectors 1-3 of 128 bytes (183936, double density).
// Any other size is more likely a file cut short or padded than a disk
// whose sectors could be numbered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class DiskImageKind {
  kNone,  // not a disk image: read the source as a program
  kAtr,
  kXfd,
};

// Whether a source is a disk image, from its name and its first bytes: an
// ATR by its signature (which no BASIC program can begin with, their first
// word being 0 or 0x00DD) or by a name ending in ".atr", an XFD by a name
// ending in ".xfd", either without regard to case. A file named as an image
// is one even when it cannot be read as one, so that it is refused with the
// reason instead of being listed as a program. Two first bytes suffice.
DiskImageKind DiskImageKindOf(const std::string& name, const uint8_t* head, size_t headSize);

struct DiskImage {
  const uint8_t* body = nullptr;  // sector 1 onwards; the caller's bytes
  size_t bodySize = 0;
  uint16_t sectorSize = 128;  // 128 or 256
  uint32_t sectorCount = 0;
  bool paddedBoot = false;  // 256-byte disk whose sectors 1-3 take 256 bytes each
};

// Sets up `image` over bytes that must outlive it. False when the bytes
// are no usable image, with the reason in `why` when one is given ("the
// file is empty", "sector size 512: ..."): an ATR without its signature,
// too short for the header, of a sector size other than 128 or 256 or with
// less than one whole sector, an XFD of none of the sizes above.
bool OpenDiskImage(const uint8_t* bytes, size_t size, DiskImageKind kind, DiskImage* image,
                   std::string* why = nullptr);

struct SectorView {
  const uint8_t* data = nullptr;
  uint16_t size = 0;  // 0 for a sector outside the disk
};

// Sector n (from 1). Sectors 1-3 of a 256-byte disk give their 128 bytes.
SectorView ReadSector(const DiskImage& image, uint32_t n);
