// The VTOC of the DOS 2 family: where its map of free sectors lies, which
// sectors it covers, and the counts beside it. Every layout has at sector
// 360 byte 0 the DOS code, bytes 1-2 the sectors DOS counts as its own,
// bytes 3-4 the free ones, and from byte 10 a bit a sector, from sector 0,
// bit 7 first, set for a free sector.
//
//   DOS 2.0S, 2.0D  code 2, 707 sectors counted; the bits of sectors 0-719
//                   (on a disk of 1040 sectors too, which then leaves the
//                   rest unused).
//   DOS 2.5         code 2, 1010 counted, on a disk of 1040 sectors of 128
//                   bytes; 360 as for DOS 2.0, its free count that of
//                   sectors 0-719, and sector 1024: bytes 0-83 the bits of
//                   sectors 48-719 again, 84-121 those of 720-1023, 122-123
//                   the free ones among those. Sector 720 is never given out.
//   MyDOS           code 2 where the bits of every sector of the disk fit
//                   in sector 360 (720 sectors: 708 counted, 720 used too);
//                   on larger disks code 2 + (sectors/8 + 266)/256, and the
//                   bits run on from sector 360 into 359, 358, ... from
//                   their byte 0, as many as they need.
// The sectors a layout keeps for itself (sector 0, the boot sectors 1-3,
// the VTOC's sectors and the directory 361-368, DOS 2.5's 720) are marked
// in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/edit.h"
#include "disk/file.h"
#include "disk/free_sectors.h"
#include "disk/image.h"

enum class Dos2MapLayout { kDos20, kDos25, kMyDos, kMyDosLarge };

struct Dos2Vtoc {
  Dos2MapLayout layout = Dos2MapLayout::kDos20;
  uint8_t code = 2;
  uint32_t counted = 0;           // bytes 1-2
  uint32_t last = 0;              // the highest sector the map covers
  std::vector<uint32_t> sectors;  // 360, then 1024 or 359, 358, ...
};

// The layout that sector 360 holds, by its code, its count of sectors and
// the disk's geometry; false, with the reason, where it holds none of
// them.
bool FindDos2Vtoc(const DiskImage& image, Dos2Vtoc* vtoc, std::string* why);

// The layout a new disk of that geometry gets: MyDOS's, or DOS 2's.
Dos2Vtoc NewDos2Vtoc(uint32_t sectorCount, uint16_t sectorSize, bool myDos);

// Whether a layout keeps a sector for itself.
bool IsDos2Reserved(const Dos2Vtoc& vtoc, uint32_t sector);

// The map as the VTOC holds it, whole in any case; false, with the
// reason, where its free counts (or DOS 2.5's second copy of its bits)
// disagree with the bits.
bool ReadDos2Map(const DiskImage& image, const Dos2Vtoc& vtoc, FreeSectors* free, std::string* why);

// Writes the map's bits and free counts into the VTOC, and its code and
// count of sectors; every other byte stays as it is.
void WriteDos2Map(DiskEdit& edit, const Dos2Vtoc& vtoc, const FreeSectors& free);

// What the directory view names a DOS 2 family disk by: "MyDOS" for a
// MyDOS directory, else "DOS 2.0D" on 256-byte sectors, "DOS 2.5" by its
// VTOC, "DOS 2.0S".
std::string Dos2DiskKind(const DiskImage& image, DiskFormat format);

// The map as the VTOC holds it, unchecked (what the view counts); false,
// with the reason, where sector 360 holds no VTOC of a known layout.
bool ReadDos2Free(const DiskImage& image, FreeSectors* free, std::string* why);
