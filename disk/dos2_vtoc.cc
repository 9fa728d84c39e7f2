#include "disk/dos2_vtoc.h"

#include "disk/dos2_layout.h"

namespace {

const uint32_t kSecondVtoc = 1024;
const uint32_t kDos25Counted = 1010;
const uint32_t kDos20Counted = 707;
const uint32_t kHighFirst = 720;  // the first sector of DOS 2.5's second map
const uint32_t kHighLast = 1023;
const uint32_t kCopyFirst = 48;  // the second VTOC repeats the bits from here to 719
const uint32_t kMapStart = 10;   // the first byte of the bits in sector 360

// The sectors beside the first VTOC sector and the directory that every
// layout keeps: sector 0 and the boot sectors.
const uint32_t kBootSectors = 3;

std::string Number(uint64_t n) { return std::to_string(n); }

// Where the bit of a sector lies in the bytes of the bits: the byte, from
// the first, and its mask.
uint32_t ByteOf(uint32_t bit) { return bit / 8; }
uint8_t MaskOf(uint32_t bit) { return static_cast<uint8_t>(0x80 >> (bit % 8)); }

// The sectors a large MyDOS map takes for the bits of sectors 0 to the
// disk's last.
uint32_t LargeMapSectors(uint32_t sectorCount, uint16_t sectorSize) {
  const uint32_t bytes = (sectorCount + 1 + 7) / 8;
  const uint32_t first = sectorSize - kMapStart;
  if (bytes <= first) return 1;
  return 1 + (bytes - first + sectorSize - 1) / sectorSize;
}

// Whether MyDOS keeps the map of a disk in sector 360 alone, with the
// DOS 2 code: the bits of all its sectors fit there, and its links, of ten
// bits, reach them all.
bool FitsSmallMyDos(uint32_t sectorCount, uint16_t sectorSize) {
  return LargeMapSectors(sectorCount, sectorSize) == 1 && sectorCount < kDos2WideLinkDisk;
}

// Where a MyDOS or DOS 2.0 map keeps the bit of a sector: the VTOC sector
// and the byte in it. The bits run from byte 10 of sector 360 on into the
// sectors below it.
struct BitPlace {
  uint32_t sector;
  uint32_t byte;
  uint8_t mask;
};

BitPlace PlaceOf(uint32_t n, uint16_t sectorSize) {
  const uint32_t byte = ByteOf(n);
  const uint32_t first = sectorSize - kMapStart;
  if (byte < first) return {kDos2VtocSector, kMapStart + byte, MaskOf(n)};
  const uint32_t beyond = byte - first;
  return {kDos2VtocSector - 1 - beyond / sectorSize, beyond % sectorSize, MaskOf(n)};
}

}  // namespace

bool FindDos2Vtoc(const DiskImage& image, Dos2Vtoc* vtoc, std::string* why) {
  *vtoc = Dos2Vtoc();
  const SectorView view = ReadSector(image, kDos2VtocSector);
  if (!view.data || image.sectorCount <= kDos2MainDirectory + kDos2DirectorySectors) {
    *why = "the disk is too small for a VTOC and a directory";
    return false;
  }
  const uint8_t code = view.data[0];
  const uint32_t counted = Dos2Word(view.data + 1);
  const uint32_t count = image.sectorCount;
  const uint16_t size = image.sectorSize;
  vtoc->code = code;
  vtoc->counted = counted;
  vtoc->sectors = {kDos2VtocSector};
  const uint32_t ownSectors = kBootSectors + kDos2DirectorySectors;  // besides the VTOC's
  if (code == 2 && counted == kDos25Counted && count >= kSecondVtoc && size == 128) {
    vtoc->layout = Dos2MapLayout::kDos25;
    vtoc->last = kHighLast;
    vtoc->sectors.push_back(kSecondVtoc);
    return true;
  }
  if (code == 2 && counted == kDos20Counted && count >= 720) {
    vtoc->layout = Dos2MapLayout::kDos20;
    vtoc->last = 719;
    return true;
  }
  if (code == 2 && counted == count - ownSectors - 1 && FitsSmallMyDos(count, size)) {
    vtoc->layout = Dos2MapLayout::kMyDos;
    vtoc->last = count;
    return true;
  }
  const uint32_t mapSectors = LargeMapSectors(count, size);
  if (code >= 3 && code == LargeMyDosCode(count) && counted == count - ownSectors - mapSectors) {
    vtoc->layout = Dos2MapLayout::kMyDosLarge;
    vtoc->last = count;
    for (uint32_t i = 1; i < mapSectors; ++i) vtoc->sectors.push_back(kDos2VtocSector - i);
    return true;
  }
  *why = "its VTOC (sector 360) is none that DOS 2.0, 2.5 or MyDOS writes: code " + Number(code) + ", " +
         Number(counted) + " sectors counted on a disk of " + Number(count);
  return false;
}

Dos2Vtoc NewDos2Vtoc(uint32_t sectorCount, uint16_t sectorSize, bool myDos) {
  Dos2Vtoc vtoc;
  vtoc.sectors = {kDos2VtocSector};
  const uint32_t ownSectors = kBootSectors + kDos2DirectorySectors;
  if (!myDos && sectorCount >= kSecondVtoc && sectorSize == 128) {
    vtoc.layout = Dos2MapLayout::kDos25;
    vtoc.counted = kDos25Counted;
    vtoc.last = kHighLast;
    vtoc.sectors.push_back(kSecondVtoc);
  } else if (!myDos) {
    vtoc.layout = Dos2MapLayout::kDos20;
    vtoc.counted = kDos20Counted;
    vtoc.last = 719;
  } else if (FitsSmallMyDos(sectorCount, sectorSize)) {
    vtoc.layout = Dos2MapLayout::kMyDos;
    vtoc.counted = sectorCount - ownSectors - 1;
    vtoc.last = sectorCount;
  } else {
    const uint32_t mapSectors = LargeMapSectors(sectorCount, sectorSize);
    vtoc.layout = Dos2MapLayout::kMyDosLarge;
    vtoc.code = static_cast<uint8_t>(LargeMyDosCode(sectorCount));
    vtoc.counted = sectorCount - ownSectors - mapSectors;
    vtoc.last = sectorCount;
    for (uint32_t i = 1; i < mapSectors; ++i) vtoc.sectors.push_back(kDos2VtocSector - i);
  }
  return vtoc;
}

bool IsDos2Reserved(const Dos2Vtoc& vtoc, uint32_t sector) {
  if (sector <= kBootSectors) return true;
  if (sector >= kDos2MainDirectory && sector < kDos2MainDirectory + kDos2DirectorySectors) return true;
  if (vtoc.layout == Dos2MapLayout::kDos25 && sector == kHighFirst) return true;
  for (uint32_t own : vtoc.sectors)
    if (own == sector) return true;
  return false;
}

bool ReadDos2Map(const DiskImage& image, const Dos2Vtoc& vtoc, FreeSectors* free, std::string* why) {
  *free = FreeSectors(vtoc.last);
  const uint16_t size = image.sectorSize;
  const uint32_t lowLast = vtoc.layout == Dos2MapLayout::kDos25 ? 719 : vtoc.last;
  for (uint32_t n = 0; n <= lowLast; ++n) {
    const BitPlace place = PlaceOf(n, size);
    free->Set(n, ReadSector(image, place.sector).data[place.byte] & place.mask);
  }
  const uint8_t* second =
      vtoc.layout == Dos2MapLayout::kDos25 ? ReadSector(image, kSecondVtoc).data : nullptr;
  if (second) {
    for (uint32_t n = kHighFirst; n <= kHighLast; ++n)
      free->Set(n, second[84 + ByteOf(n - kHighFirst)] & MaskOf(n - kHighFirst));
  }
  const uint8_t* first = ReadSector(image, kDos2VtocSector).data;
  const uint32_t lowFree = free->CountBetween(0, lowLast);
  if (Dos2Word(first + 3) != lowFree) {
    *why = "its VTOC counts " + Number(Dos2Word(first + 3)) + " free sectors, its map " + Number(lowFree);
    return false;
  }
  if (!second) return true;
  for (uint32_t n = kCopyFirst; n <= 719; ++n) {
    const bool copy = second[ByteOf(n - kCopyFirst)] & MaskOf(n - kCopyFirst);
    if (copy != free->IsFree(n)) {
      *why = "its second VTOC (sector 1024) and its first disagree on sector " + Number(n);
      return false;
    }
  }
  const uint32_t highFree = free->CountBetween(kHighFirst, kHighLast);
  if (Dos2Word(second + 122) != highFree) {
    *why = "its second VTOC (sector 1024) counts " + Number(Dos2Word(second + 122)) +
           " free sectors above 719, its map " + Number(highFree);
    return false;
  }
  return true;
}

void WriteDos2Map(DiskEdit& edit, const Dos2Vtoc& vtoc, const FreeSectors& free) {
  const uint16_t size = edit.Image().sectorSize;
  const uint32_t lowLast = vtoc.layout == Dos2MapLayout::kDos25 ? 719 : vtoc.last;
  for (uint32_t n = 0; n <= lowLast; ++n) {
    const BitPlace place = PlaceOf(n, size);
    uint8_t& byte = edit.Sector(place.sector)[place.byte];
    byte = free.IsFree(n) ? (byte | place.mask) : (byte & ~place.mask);
  }
  uint8_t* first = edit.Sector(kDos2VtocSector);
  first[0] = vtoc.code;
  PutDos2Word(first + 1, vtoc.counted);
  PutDos2Word(first + 3, free.CountBetween(0, lowLast));
  if (vtoc.layout != Dos2MapLayout::kDos25) return;
  uint8_t* second = edit.Sector(kSecondVtoc);
  auto put = [second](uint32_t byte, uint8_t mask, bool isFree) {
    second[byte] = isFree ? (second[byte] | mask) : (second[byte] & ~mask);
  };
  for (uint32_t n = kCopyFirst; n <= 719; ++n)
    put(ByteOf(n - kCopyFirst), MaskOf(n - kCopyFirst), free.IsFree(n));
  for (uint32_t n = kHighFirst; n <= kHighLast; ++n)
    put(84 + ByteOf(n - kHighFirst), MaskOf(n - kHighFirst), free.IsFree(n));
  PutDos2Word(second + 122, free.CountBetween(kHighFirst, kHighLast));
}

std::string Dos2DiskKind(const DiskImage& image, DiskFormat format) {
  if (format == DiskFormat::kMyDos) return "MyDOS";
  if (image.sectorSize == 256) return "DOS 2.0D";
  Dos2Vtoc vtoc;
  std::string why;
  if (FindDos2Vtoc(image, &vtoc, &why) && vtoc.layout == Dos2MapLayout::kDos25) return "DOS 2.5";
  return "DOS 2.0S";
}

bool ReadDos2Free(const DiskImage& image, FreeSectors* free, std::string* why) {
  Dos2Vtoc vtoc;
  if (!FindDos2Vtoc(image, &vtoc, why)) return false;
  std::string counts;
  ReadDos2Map(image, vtoc, free, &counts);
  return true;
}
