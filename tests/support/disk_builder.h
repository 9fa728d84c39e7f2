// Builds disk images from readable pieces: sectors, and the ATR or XFD
// file around them.
//
//   SectorDisk disk(720, 128);
//   disk.Put(361, 0, entry);
//   Bytes atr = disk.Atr();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/program_builder.h"

namespace fixture {

// A disk's sectors, numbered from 1. Sectors 1-3 of a 256-byte disk hold
// 128 bytes, as the drive reads them.
class SectorDisk {
 public:
  SectorDisk(uint32_t sectors, uint16_t sectorSize);

  uint8_t* Sector(uint32_t n);
  uint16_t SizeOf(uint32_t n) const;
  uint32_t Count() const { return static_cast<uint32_t>(sectors.size()); }
  uint16_t SectorSize() const { return sectorSize; }
  void Put(uint32_t sector, size_t offset, const Bytes& bytes);
  void PutWord(uint32_t sector, size_t offset, uint16_t value);

  // The sectors in order; with paddedBoot, sectors 1-3 take 256 bytes each.
  Bytes Body(bool paddedBoot = false) const;
  // The body behind a header that gives its true size.
  Bytes Atr(bool paddedBoot = false) const;
  Bytes Xfd() const { return Body(); }

 private:
  uint16_t sectorSize;
  std::vector<Bytes> sectors;
};

// The 16-byte ATR header for a body of `bodySize` bytes.
Bytes AtrHeader(uint64_t bodySize, uint16_t sectorSize);

}  // namespace fixture
