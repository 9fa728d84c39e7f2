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

Bytes PaddedName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return Ascii(base + extension);
}

// DOS 2 ----------------------------------------------------------------

Dos2Disk::Dos2Disk(uint32_t sectors, uint16_t sectorSize)
    : disk(sectors, sectorSize), used(sectors + 1, false) {
  for (uint32_t n = 1; n <= 3; ++n) used[n] = true;
  for (uint32_t n = 360; n <= 368 && n <= sectors; ++n) used[n] = true;
  // Boot sector: no flags, three boot sectors, loaded at 0x0700.
  disk.Put(1, 0, Raw({0x00, 0x03, 0x00, 0x07, 0x40, 0x15, 0x4C, 0x14, 0x07}));
  if (sectors >= 360) {
    disk.Put(360, 0, Raw({0x02}));
    disk.PutWord(360, 1, 707);
  }
}

uint32_t Dos2Disk::Allocate() {
  while (nextFree < used.size() && used[nextFree]) ++nextFree;
  if (nextFree >= used.size()) throw std::length_error("disk full");
  used[nextFree] = true;
  return nextFree++;
}

int Dos2Disk::FreeEntry(uint32_t directory) {
  for (int i = 0; i < 64; ++i)
    if (Entry(directory, i)[0] == 0) return i;
  throw std::length_error("directory full");
}

uint8_t* Dos2Disk::Entry(uint32_t directory, int index) {
  return disk.Sector(directory + static_cast<uint32_t>(index / 8)) + (index % 8) * 16;
}

uint8_t* Dos2Disk::Entry(const PlacedFile& file) { return Entry(file.directory, file.index); }

void Dos2Disk::SetLink(uint32_t sector, int fileNumber, uint32_t next, int byteCount) {
  uint8_t* link = disk.Sector(sector) + disk.SizeOf(sector) - 3;
  link[0] = static_cast<uint8_t>((fileNumber << 2) | ((next >> 8) & 3));
  link[1] = static_cast<uint8_t>(next);
  link[2] = static_cast<uint8_t>(byteCount);
}

void Dos2Disk::SetWideLink(uint32_t sector, uint32_t next, int byteCount) {
  uint8_t* link = disk.Sector(sector) + disk.SizeOf(sector) - 3;
  link[0] = static_cast<uint8_t>(next >> 8);
  link[1] = static_cast<uint8_t>(next);
  link[2] = static_cast<uint8_t>(byteCount);
}

void Dos2Disk::WriteVtoc(bool myDos) {
  const uint32_t last = myDos ? disk.Count() : 719;
  uint32_t free = 0;
  for (uint32_t n = 0; n <= last; ++n) {
    const bool isFree = n > 0 && n < used.size() && !used[n];
    uint8_t& byte = disk.Sector(360)[10 + n / 8];
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (n % 8));
    byte = isFree ? (byte | mask) : (byte & ~mask);
    free += isFree;
  }
  disk.Put(360, 0, Raw({0x02}));
  disk.PutWord(360, 1, static_cast<uint16_t>(myDos ? disk.Count() - 12 : 707));
  disk.PutWord(360, 3, static_cast<uint16_t>(free));
}

PlacedFile Dos2Disk::AddFile(const std::string& name, const Bytes& data, uint8_t flags, uint32_t directory,
                             Links links) {
  PlacedFile file;
  file.directory = directory;
  file.index = FreeEntry(directory);
  const size_t room = disk.SectorSize() - 3u;
  const size_t count = std::max<size_t>(1, (data.size() + room - 1) / room);
  for (size_t i = 0; i < count; ++i) file.sectors.push_back(Allocate());
  for (size_t i = 0; i < count; ++i) {
    const uint32_t sector = file.sectors[i];
    const size_t from = i * room;
    const size_t size = std::min(room, data.size() - from);
    std::copy(data.begin() + static_cast<long>(from), data.begin() + static_cast<long>(from + size),
              disk.Sector(sector));
    const uint32_t next = i + 1 < count ? file.sectors[i + 1] : 0;
    if (links == Links::kWide) {
      SetWideLink(sector, next, static_cast<int>(size));
    } else {
      SetLink(sector, file.index, next, static_cast<int>(size));
    }
  }
  uint8_t* entry = Entry(file);
  entry[0] = flags;
  entry[1] = static_cast<uint8_t>(count);
  entry[2] = static_cast<uint8_t>(count >> 8);
  entry[3] = static_cast<uint8_t>(file.sectors[0]);
  entry[4] = static_cast<uint8_t>(file.sectors[0] >> 8);
  Bytes padded = PaddedName(name);
  std::copy(padded.begin(), padded.end(), entry + 5);
  return file;
}

uint32_t Dos2Disk::AddDirectory(const std::string& name, uint32_t parent) {
  uint32_t first = nextFree;
  auto freeRun = [this](uint32_t from) {
    for (uint32_t n = from; n < from + 8; ++n)
      if (n >= used.size() || used[n]) return false;
    return true;
  };
  while (first + 8 <= used.size() && !freeRun(first)) ++first;
  if (first + 8 > used.size()) throw std::length_error("no room for a directory");
  for (uint32_t n = first; n < first + 8; ++n) used[n] = true;
  uint8_t* entry = Entry(parent, FreeEntry(parent));
  entry[0] = 0x10;
  entry[1] = 8;
  entry[3] = static_cast<uint8_t>(first);
  entry[4] = static_cast<uint8_t>(first >> 8);
  Bytes padded = PaddedName(name);
  std::copy(padded.begin(), padded.end(), entry + 5);
  return first;
}

// SpartaDOS ------------------------------------------------------------

SpartaDisk::SpartaDisk(uint32_t sectors, uint16_t sectorSize) : disk(sectors, sectorSize) {
  directories.push_back({"MAIN", -1, Allocate(), {}, {}});
}

uint32_t SpartaDisk::Allocate() {
  if (nextFree > disk.Count()) throw std::length_error("disk full");
  return nextFree++;
}

PlacedFile SpartaDisk::Store(const Bytes& data, uint32_t firstMap) {
  PlacedFile place;
  const size_t size = disk.SectorSize();
  const size_t perMap = (size - 4) / 2;
  const size_t dataSectors = (data.size() + size - 1) / size;
  const size_t maps = std::max<size_t>(1, (dataSectors + perMap - 1) / perMap);
  for (size_t m = 0; m < maps; ++m) place.maps.push_back(m == 0 && firstMap ? firstMap : Allocate());
  for (size_t i = 0; i < dataSectors; ++i) {
    const uint32_t sector = Allocate();
    place.sectors.push_back(sector);
    const size_t from = i * size;
    const size_t count = std::min(size, data.size() - from);
    std::copy(data.begin() + static_cast<long>(from), data.begin() + static_cast<long>(from + count),
              disk.Sector(sector));
  }
  for (size_t m = 0; m < maps; ++m) {
    const uint32_t map = place.maps[m];
    disk.PutWord(map, 0, static_cast<uint16_t>(m + 1 < maps ? place.maps[m + 1] : 0));
    disk.PutWord(map, 2, static_cast<uint16_t>(m > 0 ? place.maps[m - 1] : 0));
    for (size_t i = 0; i < perMap && m * perMap + i < dataSectors; ++i)
      disk.PutWord(map, 4 + 2 * i, static_cast<uint16_t>(place.sectors[m * perMap + i]));
  }
  return place;
}

PlacedFile SpartaDisk::AddFile(const std::string& name, const Bytes& data, uint8_t status, int directory) {
  PlacedFile place = Store(data);
  directories.at(static_cast<size_t>(directory))
      .items.push_back({status, name, place.maps[0], static_cast<uint32_t>(data.size()), -1});
  return place;
}

int SpartaDisk::AddDirectory(const std::string& name, int parent) {
  const int number = static_cast<int>(directories.size());
  directories.push_back({name, parent, Allocate(), {}, {}});
  directories.at(static_cast<size_t>(parent))
      .items.push_back({0x28, name, directories.back().map, 0, number});
  return number;
}

namespace {

Bytes Entry23(uint8_t status, uint32_t map, uint32_t length, const Bytes& name) {
  Bytes entry =
      Raw({status, static_cast<int>(map & 0xFF), static_cast<int>(map >> 8), static_cast<int>(length & 0xFF),
           static_cast<int>((length >> 8) & 0xFF), static_cast<int>(length >> 16)});
  return entry + name + Bytes(6, 0);
}

}  // namespace

void SpartaDisk::Finish() {
  auto lengthOf = [](const Directory& d) { return static_cast<uint32_t>(23 * (1 + d.items.size())); };
  for (Directory& d : directories) {
    const uint32_t parentMap = d.parent < 0 ? 0 : directories[static_cast<size_t>(d.parent)].map;
    Bytes bytes = Entry23(0x28, parentMap, lengthOf(d), PaddedName(d.name));
    for (const Item& item : d.items) {
      const uint32_t length =
          item.child < 0 ? item.length : lengthOf(directories[static_cast<size_t>(item.child)]);
      bytes = bytes + Entry23(item.status, item.map, length, PaddedName(item.name));
    }
    d.place = Store(bytes, d.map);
  }
  // Boot sector: JMP $3080 puts the 0x80 at byte 7.
  disk.Put(1, 0, Raw({0x00, 0x03, 0x00, 0x30, 0x00, 0x30, 0x4C, 0x80, 0x30}));
  disk.PutWord(1, 9, static_cast<uint16_t>(directories[0].map));
  disk.PutWord(1, 11, static_cast<uint16_t>(disk.Count()));
  disk.PutWord(1, 13, static_cast<uint16_t>(disk.Count() - nextFree + 1));
  disk.Put(1, 22, Ascii("FIXTURE "));
  disk.Put(1, 30, Raw({40, disk.SectorSize() == 128 ? 0x80 : 0x00, 0x20}));
}

}  // namespace fixture
