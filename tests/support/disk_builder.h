// Builds disk images from readable pieces: sectors, DOS 2 and MyDOS
// directories with their chains, SpartaDOS directories with their sector
// maps, and the ATR or XFD file around them.
//
//   Dos2Disk d;                                   // 720 sectors of 128 bytes
//   PlacedFile f = d.AddFile("LANDER.BAS", program);
//   d.SetLink(f.sectors[1], 5, 0, 125);           // damage: another file's number
//   Bytes atr = d.disk.Atr();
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

// Eight bytes of name and three of extension, padded with spaces, from
// "NAME.EXT".
Bytes PaddedName(const std::string& name);

// Where a file was put.
struct PlacedFile {
  uint32_t directory = 0;         // DOS 2: first sector of its directory
  int index = 0;                  // DOS 2: its entry, the file number
  std::vector<uint32_t> sectors;  // data sectors in file order
  std::vector<uint32_t> maps;     // SpartaDOS: its sector maps
};

enum class Links { kFileNumber, kWide };

// A DOS 2 disk: VTOC at 360, the directory at 361-368, each file in a
// chain of the next free sectors, from nextFree on.
class Dos2Disk {
 public:
  static const uint32_t kMain = 361;

  explicit Dos2Disk(uint32_t sectors = 720, uint16_t sectorSize = 128);

  // Into the next free entry of a directory (kMain, or one made with
  // AddDirectory). An empty file still takes one sector, as DOS writes it.
  PlacedFile AddFile(const std::string& name, const Bytes& data, uint8_t flags = 0x42,
                     uint32_t directory = kMain, Links links = Links::kFileNumber);
  // A MyDOS subdirectory: eight free sectors in a row; returns the first.
  uint32_t AddDirectory(const std::string& name, uint32_t parent = kMain);

  // The 16 bytes of a file's entry.
  uint8_t* Entry(const PlacedFile& file);
  uint8_t* Entry(uint32_t directory, int index);
  // Rewrites the link bytes of a data sector.
  void SetLink(uint32_t sector, int fileNumber, uint32_t next, int byteCount);
  void SetWideLink(uint32_t sector, uint32_t next, int byteCount);
  // Writes the VTOC's map and counts as DOS 2.0 keeps them (707 sectors
  // counted, a bit for each of sectors 0-719) or, with myDos, as MyDOS
  // keeps them on a disk of at most 943 sectors (its sectors less 12
  // counted, a bit for each): what was put so far in use, the rest free.
  // Call it after the last file.
  void WriteVtoc(bool myDos = false);

  SectorDisk disk;
  uint32_t nextFree = 4;

 private:
  uint32_t Allocate();
  int FreeEntry(uint32_t directory);
  std::vector<bool> used;
};

// A SpartaDOS disk: boot sector, directories and files through sector
// maps, all in the next free sectors from nextFree on.
class SpartaDisk {
 public:
  static const int kMain = 0;

  explicit SpartaDisk(uint32_t sectors = 720, uint16_t sectorSize = 128);

  PlacedFile AddFile(const std::string& name, const Bytes& data, uint8_t status = 0x08,
                     int directory = kMain);
  // Returns the directory's number, for AddFile.
  int AddDirectory(const std::string& name, int parent = kMain);
  // Writes every directory and the boot sector. Call it once, after the
  // last file, before damaging anything.
  void Finish();

  // First sector map of a directory, and where its bytes went (Finish).
  uint32_t DirectoryMap(int directory) const { return directories[static_cast<size_t>(directory)].map; }
  const PlacedFile& DirectoryPlace(int directory) const {
    return directories[static_cast<size_t>(directory)].place;
  }

  SectorDisk disk;
  uint32_t nextFree = 4;

 private:
  struct Item {
    uint8_t status;
    std::string name;
    uint32_t map;
    uint32_t length;
    int child;  // a subdirectory's number, or -1
  };
  struct Directory {
    std::string name;
    int parent;
    uint32_t map;
    std::vector<Item> items;
    PlacedFile place;
  };
  uint32_t Allocate();
  // Data sectors and maps for bytes; the first map may be given.
  PlacedFile Store(const Bytes& data, uint32_t firstMap = 0);

  std::vector<Directory> directories;
};

}  // namespace fixture
