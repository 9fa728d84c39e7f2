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

  bool ReadFree(const DiskImage& image, FreeSectors* free, std::string* why) const override {
    return ReadSpartaFree(image, free, why);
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
