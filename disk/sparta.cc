#include "disk/sparta.h"

#include <algorithm>
#include <map>

#include "disk/entry_name.h"
#include "disk/sparta_layout.h"
#include "disk/spelling.h"

namespace {

// The data sectors of a file in order, through its chain of sector maps.
class MapCursor {
 public:
  MapCursor(const DiskImage& image, WalkState& walk, uint32_t firstMap)
      : image(image), walk(walk), nextMap(firstMap) {
    // The marks belong to the newest chain, so a walk serves one cursor at a time. ReadSpartaFile
    // is done with its cursor before List goes down a level.
    walk.StartChain();
  }

  // The next data sector, 0 for a hole. False at the end of the maps:
  // `damage` then tells whether they broke, `outOfBudget` whether the
  // budget ended them.
  bool Next(uint32_t* sector) {
    while (index == entries) {
      if (finished || !LoadMap()) {
        finished = true;
        return false;
      }
    }
    if (!walk.Spend()) return OutOfBudget();
    const uint16_t data = SpartaWord(map.data + kSpartaMapData + 2 * index);
    ++index;
    if (data > image.sectorCount)
      return Broken({ChainFault::kLinkOutside, mapSector, data, image.sectorCount});
    *sector = data;
    return true;
  }

  ChainDamage damage;
  bool outOfBudget = false;
  uint32_t mapSector = 0;  // the map in hand, 0 before the first
  uint32_t maps = 0;       // maps read

 private:
  bool LoadMap() {
    const uint32_t sector = nextMap;
    const uint32_t count = image.sectorCount;
    if (sector == 0 && mapSector == 0) return Broken({ChainFault::kStartOutside, 0, 0, count});
    if (sector == 0) return false;
    if (sector > count) {
      return Broken(mapSector == 0 ? ChainDamage{ChainFault::kStartOutside, sector, 0, count}
                                   : ChainDamage{ChainFault::kLinkOutside, mapSector, sector, count});
    }
    if (walk.Met(sector)) return Broken({ChainFault::kLoop, mapSector, sector, 0});
    if (!walk.Spend()) return OutOfBudget();
    map = ReadSector(image, sector);
    mapSector = sector;
    ++maps;
    nextMap = SpartaWord(map.data);
    index = 0;
    entries = (map.size - static_cast<uint32_t>(kSpartaMapData)) / 2;
    return true;
  }
  bool Broken(const ChainDamage& fault) {
    damage = fault;
    finished = true;
    return false;
  }
  bool OutOfBudget() {
    outOfBudget = true;
    finished = true;
    return false;
  }

  const DiskImage& image;
  WalkState& walk;
  uint32_t nextMap;
  SectorView map;
  uint32_t index = 0;
  uint32_t entries = 0;
  bool finished = false;
};

struct Lister {
  const DiskImage& image;
  WalkState& walk;
  DiskDirectory* directory;
  std::vector<bool> listed;                  // first maps of the directories met
  std::map<uint32_t, std::string> listedAs;  // and their paths
  size_t directories = 1;
  bool mainReadable = false;
  bool cut = false;  // a directory held more entries than were read

  // False when the listing stopped at its limits. `path` is the
  // directory's, "" for the main one.
  bool List(uint32_t firstMap, const std::string& path, const std::string& plainPath, int depth);
  // Whether the subdirectory entry at a listing's `depth` leads to a
  // directory to list; the damage is noted where it does not.
  bool Enters(uint32_t map, const std::string& path, int depth);
  void Damaged(const std::string& path, BranchFault fault, uint32_t map, const DiskFile* chain = nullptr);
};

// The spellings of a directory's listed entries, in order.
std::vector<std::string> Spellings(const DiskBytes& bytes, std::vector<std::string>* names) {
  for (size_t at = kSpartaEntrySize; at + kSpartaEntrySize <= bytes.size(); at += kSpartaEntrySize) {
    const uint8_t* entry = bytes.data() + at;
    if (entry[0] == 0) break;
    if (IsSpartaListed(entry[0]))
      names->push_back(EntryName(entry + kSpartaEntryName, entry + kSpartaEntryExtension));
  }
  return FolderSpellings(*names);
}

// The most of a directory that is read: its own entry and as many files as
// a listing takes.
const uint32_t kMostDirectoryBytes = (WalkState::kMaxFiles + 1) * kSpartaEntrySize;

// The bytes of a directory: its own first entry gives its length. Never
// more than a listing could use, so a length of 16 MiB in holes costs
// nothing. `directory` tells how reading them went.
bool ReadDirectoryBytes(const DiskImage& image, WalkState& walk, uint32_t firstMap, DiskFile* directory,
                        DiskBytes* bytes) {
  directory->start = firstMap;
  directory->length = kSpartaEntrySize;
  if (!ReadSpartaFile(image, walk, directory, bytes)) return false;
  if (bytes->size() < static_cast<size_t>(kSpartaEntrySize) || !directory->damage.IsSound()) return true;
  directory->length = std::max<uint32_t>(
      std::min(SpartaLength(bytes->data() + kSpartaEntryLength), kMostDirectoryBytes), kSpartaEntrySize);
  bytes->clear();
  return ReadSpartaFile(image, walk, directory, bytes);
}

void Lister::Damaged(const std::string& path, BranchFault fault, uint32_t map, const DiskFile* chain) {
  DirectoryDamage damage;
  damage.path = path;
  damage.fault = fault;
  damage.sector = map;
  damage.sectorCount = image.sectorCount;
  if (fault == BranchFault::kRepeated) damage.earlier = listedAs[map];
  if (chain) damage.chain = *chain;
  directory->damaged.push_back(damage);
}

bool Lister::Enters(uint32_t map, const std::string& path, int depth) {
  // The range is checked first because `listed` is indexed by sector.
  if (map == 0 || map > image.sectorCount) {
    Damaged(path, BranchFault::kStartOutside, map);
  } else if (listed[map]) {
    Damaged(path, BranchFault::kRepeated, map);
  } else if (depth == WalkState::kMaxDepth) {
    Damaged(path, BranchFault::kTooDeep, map);
  } else if (directories == WalkState::kMaxDirectories) {
    Damaged(path, BranchFault::kTooMany, map);
  } else {
    // Marked before the directory is read, so an entry that leads back to it from further down is
    // reported as repeated and the recursion ends.
    listed[map] = true;
    listedAs[map] = path;
    ++directories;
    return true;
  }
  return false;
}

bool Lister::List(uint32_t firstMap, const std::string& path, const std::string& plainPath, int depth) {
  DiskBytes bytes;
  DiskFile read;
  if (!ReadDirectoryBytes(image, walk, firstMap, &read, &bytes)) return false;
  const bool readable = bytes.size() >= static_cast<size_t>(kSpartaEntrySize);
  if (depth == 0) mainReadable = readable;
  // A main directory that cannot be read at all is no directory.
  if (!readable && depth > 0) Damaged(path, BranchFault::kUnreadable, firstMap, &read);
  if (readable && !read.damage.IsSound()) Damaged(path, BranchFault::kReadInPart, firstMap, &read);
  const std::string prefix = depth == 0 ? "" : path + "/";
  const std::string plainPrefix = depth == 0 ? "" : plainPath + "/";
  std::vector<std::string> names;
  const std::vector<std::string> spellings = Spellings(bytes, &names);
  size_t place = 0;
  for (size_t at = kSpartaEntrySize; at + kSpartaEntrySize <= bytes.size(); at += kSpartaEntrySize) {
    if (!walk.Spend()) return false;
    const uint8_t* entry = bytes.data() + at;
    const uint8_t status = entry[0];
    if (status == 0) return true;
    if (!IsSpartaListed(status)) continue;
    const uint16_t map = SpartaWord(entry + kSpartaEntryMap);
    const std::string name = prefix + spellings[place];
    const std::string plainName = plainPrefix + names[place];
    ++place;
    if (status & kSpartaSubdirectory) {
      if (Enters(map, name, depth) && !List(map, name, plainName, depth + 1)) return false;
      continue;
    }
    if (directory->files.size() == WalkState::kMaxFiles) return false;
    DiskFile file;
    file.path = name;
    file.plainPath = plainName;
    file.format = DiskFormat::kSpartaDos;
    file.start = map;
    file.length = SpartaLength(entry + kSpartaEntryLength);
    file.flags = status;
    file.locked = status & kSpartaProtected;
    file.neverClosed = status & kSpartaOpenForWrite;
    if (!ReadSpartaFile(image, walk, &file, nullptr)) return false;
    directory->files.push_back(file);
  }
  // Entries beyond what a listing reads: the rest of the directory is not
  // listed.
  if (bytes.size() >= kMostDirectoryBytes && SpartaLength(bytes.data() + kSpartaEntryLength) > bytes.size())
    cut = true;
  return true;
}

}  // namespace

bool LooksLikeSpartaDos(const DiskImage& image) {
  const SectorView boot = ReadSector(image, 1);
  if (boot.size < 128 || boot.data[kSpartaBootMark] != 0x80) return false;
  const uint8_t sizeCode = boot.data[kSpartaBootSectorSize];
  if (!(sizeCode == 0x80 && image.sectorSize == 128) && !(sizeCode == 0x00 && image.sectorSize == 256))
    return false;
  const uint16_t mainMap = SpartaWord(boot.data + kSpartaBootMainMap);
  return mainMap >= 1 && mainMap <= image.sectorCount;
}

bool HasSpartaDirectory(const DiskImage& image) {
  WalkState walk(image.sectorCount, WalkState::kListingBudget);
  DiskFile read;
  DiskBytes bytes;
  ReadDirectoryBytes(image, walk, SpartaWord(ReadSector(image, 1).data + kSpartaBootMainMap), &read, &bytes);
  if (bytes.size() < static_cast<size_t>(kSpartaEntrySize)) return false;
  // Its own entry: no parent, and room for itself.
  if (SpartaWord(bytes.data() + kSpartaEntryMap) != 0 ||
      SpartaLength(bytes.data() + kSpartaEntryLength) < static_cast<uint32_t>(kSpartaEntrySize))
    return false;
  int listed = 0;
  int named = 0;
  for (size_t at = kSpartaEntrySize; at + kSpartaEntrySize <= bytes.size() && bytes[at] != 0;
       at += kSpartaEntrySize) {
    const uint8_t* entry = bytes.data() + at;
    if (!IsSpartaListed(entry[0])) continue;
    ++listed;
    bool text = SpartaWord(entry + kSpartaEntryMap) <= image.sectorCount;
    for (int i = 6; i < 17; ++i) text = text && entry[i] >= 0x20 && entry[i] <= 0x7E;
    if (text) ++named;
  }
  return listed == 0 || 2 * named > listed;
}

bool ListSpartaDirectory(const DiskImage& image, WalkState& walk, DiskDirectory* directory) {
  const uint16_t mainMap = SpartaWord(ReadSector(image, 1).data + kSpartaBootMainMap);
  Lister lister{
      image, walk, directory, std::vector<bool>(static_cast<size_t>(image.sectorCount) + 1, false), {}};
  lister.listed[mainMap] = true;
  lister.listedAs[mainMap] = "";
  directory->format = DiskFormat::kSpartaDos;
  directory->complete = lister.List(mainMap, "", "", 0) && !lister.cut;
  return lister.mainReadable || !directory->complete;
}

bool ReadSpartaFile(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out) {
  file->size = 0;
  file->sectors = 0;
  file->damage = ChainDamage();
  MapCursor maps(image, walk, file->start);
  uint32_t named = 0;  // data sectors, holes not counted
  uint32_t left = file->length;
  while (left > 0) {
    uint32_t sector;
    if (!maps.Next(&sector)) {
      if (maps.outOfBudget) return false;
      file->damage = maps.damage.IsSound()
                         ? ChainDamage{ChainFault::kMapsEndEarly, maps.mapSector, file->size, file->length}
                         : maps.damage;
      break;
    }
    if (sector) ++named;
    const uint32_t take = std::min<uint32_t>(image.sectorSize, left);
    if (out) {
      // A hole, and the short boot sectors of a 256-byte disk, read as
      // zeros where they hold nothing.
      const SectorView view = sector ? ReadSector(image, sector) : SectorView();
      const uint32_t held = std::min<uint32_t>(take, view.size);
      out->insert(out->end(), view.data, view.data + held);
      out->insert(out->end(), take - held, 0);
    }
    file->size += take;
    left -= take;
  }
  file->sectors = maps.maps + named;
  // An empty file still has its first map, which reading it never needs.
  if (file->length == 0 && file->start >= 1 && file->start <= image.sectorCount) file->sectors = 1;
  return true;
}

bool ReadSpartaFree(const DiskImage& image, FreeSectors* free, std::string* why) {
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
