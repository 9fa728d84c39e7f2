// A disk image file held in memory whose sectors are changed in place: the
// writing side's view of an image, as DiskImage is the reading side's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/image.h"

class DiskEdit {
 public:
  DiskEdit() {}
  DiskEdit(const DiskEdit&) = delete;
  DiskEdit& operator=(const DiskEdit&) = delete;

  // Over the bytes of a whole image file, which must outlive this object
  // and keep their size. False as OpenDiskImage is, with the reason.
  bool Open(std::vector<uint8_t>& bytes, DiskImageKind kind, std::string* why = nullptr);

  const DiskImage& Image() const { return image; }
  // Sector n's bytes, as many as ReadSector gives; null outside the disk.
  uint8_t* Sector(uint32_t n);
  uint16_t SizeOf(uint32_t n) const { return ReadSector(image, n).size; }

 private:
  std::vector<uint8_t>* file = nullptr;
  DiskImage image;
};
