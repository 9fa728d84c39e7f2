#include "support/disk_builder.h"

#include <algorithm>
#include <stdexcept>

namespace fixture {

SectorDisk::SectorDisk(uint32_t count, uint16_t size) : sectorSize(size) {
  for (uint32_t n = 1; n <= count; ++n) sectors.push_back(Bytes(size == 256 && n <= 3 ? 128 : size, 0));
}

uint8_t* SectorDisk::Sector(uint32_t n) {
  if (n == 0 || n > Count()) throw std::out_of_range("no sector " + std::to_string(n));
  return sectors[n - 1].data();
}

uint16_t SectorDisk::SizeOf(uint32_t n) const { return static_cast<uint16_t>(sectors.at(n - 1).size()); }

void SectorDisk::Put(uint32_t sector, size_t offset, const Bytes& bytes) {
  if (offset + bytes.size() > SizeOf(sector)) throw std::out_of_range("past the end of a sector");
  std::copy(bytes.begin(), bytes.end(), Sector(sector) + offset);
}

void SectorDisk::PutWord(uint32_t sector, size_t offset, uint16_t value) {
  Put(sector, offset, Raw({value & 0xFF, value >> 8}));
}

Bytes SectorDisk::Body(bool paddedBoot) const {
  Bytes body;
  for (const Bytes& sector : sectors) {
    body.insert(body.end(), sector.begin(), sector.end());
    if (paddedBoot && sector.size() < sectorSize) body.insert(body.end(), sectorSize - sector.size(), 0);
  }
  return body;
}

Bytes SectorDisk::Atr(bool paddedBoot) const {
  Bytes body = Body(paddedBoot);
  return AtrHeader(body.size(), sectorSize) + body;
}

Bytes AtrHeader(uint64_t bodySize, uint16_t sectorSize) {
  const uint64_t paragraphs = bodySize / 16;
  Bytes header(16, 0);
  header[0] = 0x96;
  header[1] = 0x02;
  header[2] = static_cast<uint8_t>(paragraphs);
  header[3] = static_cast<uint8_t>(paragraphs >> 8);
  header[4] = static_cast<uint8_t>(sectorSize);
  header[5] = static_cast<uint8_t>(sectorSize >> 8);
  header[6] = static_cast<uint8_t>(paragraphs >> 16);
  return header;
}

}  // namespace fixture
