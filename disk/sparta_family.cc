// The SpartaDOS family's operations: the reading side of sparta.h and the
// count of its bitmap. Its writing side refuses every change until its
// bitmaps, sector maps and directories are written.
#include "disk/family.h"
#include "disk/sparta.h"
#include "disk/sparta_layout.h"

namespace {

const char kNotBuilt[] = "writing into SpartaDOS and BW-DOS images is not built yet";

bool NotBuilt(std::string* why) {
  *why = kNotBuilt;
  return false;
}

class SpartaOperations : public DosFamily {
 public:
  bool Recognise(const DiskImage& image) const override {
    return LooksLikeSpartaDos(image) && HasSpartaDirectory(image);
  }

  bool List(const DiskImage& image, WalkState& walk, ChainRule, DiskDirectory* directory) const override {
    return ListSpartaDirectory(image, walk, directory);
  }

  bool Read(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out) const override {
    return ReadSpartaFile(image, walk, file, out);
  }

  std::string KindOf(const DiskImage&, const DiskDirectory&) const override { return "SpartaDOS"; }

  // The bitmap: a bit for each sector from 0 to the disk's count.
  bool ReadFree(const DiskImage& image, FreeSectors* free, std::string* why) const override {
    const uint8_t* boot = ReadSector(image, 1).data;
    const uint32_t sectors = SpartaWord(boot + kSpartaBootSectors);
    const uint32_t mapSectors = boot[kSpartaBootBitmapSectors];
    const uint32_t first = SpartaWord(boot + kSpartaBootBitmap);
    const uint64_t bits = uint64_t{mapSectors} * image.sectorSize * 8;
    if (sectors == 0 || sectors > image.sectorCount || first == 0 ||
        first + mapSectors - 1 > image.sectorCount || bits < uint64_t{sectors} + 1) {
      *why = "its boot sector places no bitmap on the disk";
      return false;
    }
    *free = FreeSectors(sectors);
    for (uint32_t n = 0; n <= sectors; ++n) {
      const SectorView map = ReadSector(image, first + n / (image.sectorSize * 8u));
      const uint32_t bit = n % (image.sectorSize * 8u);
      free->Set(n, map.data && bit / 8 < map.size && (map.data[bit / 8] & (0x80 >> (bit % 8))));
    }
    return true;
  }

  bool Writes(std::string* why) const override { return NotBuilt(why); }
  bool ReadMap(const DiskImage&, const DiskDirectory&, DiskMap*, std::string* why) const override {
    return NotBuilt(why);
  }
  bool FindRoom(const DiskImage&, const DiskDirectory&, const DiskMap&, const std::string&,
                const std::string&, uint32_t, DiskRoom*, std::string* why) const override {
    return NotBuilt(why);
  }
  void Write(DiskEdit&, DiskMap&, const DiskRoom&, const DiskBytes&) const override {}
  bool Delete(DiskEdit&, DiskMap&, const DiskFile&, std::string* why) const override { return NotBuilt(why); }
  bool NewDisk(DiskKind, std::vector<uint8_t>*) const override { return false; }
};

}  // namespace

const DosFamily& SpartaFamily() {
  static const SpartaOperations operations;
  return operations;
}
