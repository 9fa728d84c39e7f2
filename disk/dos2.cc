#include "disk/dos2.h"

#include <map>

#include "disk/entry_name.h"
#include "disk/spelling.h"

namespace {

const uint32_t kVtocSector = 360;
const uint32_t kMainDirectory = 361;
const int kEntries = 64;              // eight sectors of eight
const uint32_t kWideLinkDisk = 1023;  // sectors from which MyDOS links with 16 bits

enum Flag : uint8_t {
  kOpenForOutput = 0x01,
  kWrittenByDos2 = 0x02,
  kWideLinks = 0x04,
  kSubdirectory = 0x10,
  kInUse = 0x40,
  kDeleted = 0x80,
  kHighDos25 = kOpenForOutput | kWrittenByDos2,  // without kInUse: a DOS 2.5 file above sector 719
};

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

// Entry i of the directory whose first sector is `first`; null where that
// sector is not on the disk.
const uint8_t* EntryAt(const DiskImage& image, uint32_t first, int i) {
  SectorView view = ReadSector(image, first + static_cast<uint32_t>(i / 8));
  if (view.size < 128) return nullptr;
  return view.data + (i % 8) * 16;
}

bool HasPrintableName(const uint8_t* entry) {
  if (entry[5] == ' ') return false;
  for (int i = 5; i < 16; ++i)
    if (entry[i] < 0x20 || entry[i] > 0x7E) return false;
  return true;
}

// The VTOC code MyDOS writes on a disk too large for the DOS 2 bitmap.
uint32_t LargeMyDosCode(uint32_t sectorCount) { return 2 + (sectorCount / 8 + 266) / 256; }

bool IsDosVtocCode(uint8_t code, uint32_t sectorCount) {
  return code == 1 || code == 2 || (code >= 3 && code == LargeMyDosCode(sectorCount));
}

// Printable ASCII throughout, blanks too: names that nothing could
// address before they were spelled "~1" are still names.
bool HasTextName(const uint8_t* entry) {
  for (int i = 5; i < 16; ++i)
    if (entry[i] < 0x20 || entry[i] > 0x7E) return false;
  return true;
}

struct Shape {
  int entries = 0;    // up to the first flag byte 0
  int plausible = 0;  // of those, the ones that start on the disk with a name
  int named = 0;      // the same with a name of text, blanks allowed
};

Shape ShapeOf(const DiskImage& image, uint32_t first) {
  Shape shape;
  for (int i = 0; i < kEntries; ++i) {
    const uint8_t* entry = EntryAt(image, first, i);
    if (!entry || entry[0] == 0) break;
    ++shape.entries;
    uint16_t start = Word(entry + 3);
    if (start < 1 || start > image.sectorCount) continue;
    if (HasPrintableName(entry)) ++shape.plausible;
    if (HasTextName(entry)) ++shape.named;
  }
  return shape;
}

// Boot-only disks hold code or pictures where the directory would be, and
// their bytes pass for entries with flag bits set. A real directory's
// entries have names and start on the disk; an empty one is believed only
// beside a VTOC that a DOS wrote (its code need not be checked otherwise:
// VTOCs overwritten with text occur on disks whose files are all there).
bool LooksLikeDirectory(const DiskImage& image) {
  if (image.sectorCount < kMainDirectory) return false;
  const Shape shape = ShapeOf(image, kMainDirectory);
  if (shape.entries > 0) return 2 * shape.plausible > shape.entries;
  return IsDosVtocCode(ReadSector(image, kVtocSector).data[0], image.sectorCount);
}

bool IsSubdirectory(uint8_t flags) { return (flags & (kSubdirectory | kInUse)) == kSubdirectory; }

// An entry that the listing shows, or follows as a subdirectory.
bool IsListed(uint8_t flags) {
  if (flags & kDeleted) return false;
  return IsSubdirectory(flags) || (flags & kInUse) || (flags & kHighDos25) == kHighDos25;
}

// The spellings of a directory's listed entries, in order.
std::vector<std::string> Spellings(const DiskImage& image, uint32_t first, std::vector<std::string>* names) {
  for (int i = 0; i < kEntries; ++i) {
    const uint8_t* entry = EntryAt(image, first, i);
    if (!entry || entry[0] == 0) break;
    if (IsListed(entry[0])) names->push_back(EntryName(entry + 5, entry + 13));
  }
  return FolderSpellings(*names);
}

struct Lister {
  const DiskImage& image;
  WalkState& walk;
  DiskDirectory* directory;
  std::vector<bool> listed;                  // first sectors of the directories met
  std::map<uint32_t, std::string> listedAs;  // and their paths
  ChainRule rule;
  size_t directories = 1;
  bool myDos = false;

  // Whether the subdirectory entry at a listing's `depth` leads to a
  // directory to list; the damage is noted where it does not.
  bool Enters(uint32_t start, const std::string& path, int depth);

  // False when the listing stopped at its limits. The prefixes end in "/"
  // below the main directory.
  bool List(uint32_t first, const std::string& prefix, const std::string& plainPrefix, int depth);
};

bool Lister::List(uint32_t first, const std::string& prefix, const std::string& plainPrefix, int depth) {
  std::vector<std::string> names;
  const std::vector<std::string> spellings = Spellings(image, first, &names);
  size_t place = 0;
  for (int i = 0; i < kEntries; ++i) {
    const uint8_t* entry = EntryAt(image, first, i);
    if (!entry) break;
    if (!walk.Spend()) return false;
    const uint8_t flags = entry[0];
    if (flags == 0) break;
    if (!IsListed(flags)) continue;
    const uint16_t start = Word(entry + 3);
    const std::string name = prefix + spellings[place];
    const std::string plainName = plainPrefix + names[place];
    ++place;
    if (IsSubdirectory(flags)) {
      myDos = true;
      if (Enters(start, name, depth) && !List(start, name + "/", plainName + "/", depth + 1)) return false;
      continue;
    }
    if (directory->files.size() == WalkState::kMaxFiles) return false;
    DiskFile file;
    file.path = name;
    file.plainPath = plainName;
    file.format = DiskFormat::kAtariDos;
    file.start = start;
    file.sectorCount = Word(entry + 1);
    file.fileNumber = static_cast<uint8_t>(i);
    file.flags = flags;
    file.neverClosed = (flags & (kInUse | kOpenForOutput)) == (kInUse | kOpenForOutput);
    file.wideLinks = (flags & kWideLinks) && image.sectorCount >= kWideLinkDisk;
    file.rule = rule;
    if (file.wideLinks) myDos = true;
    if (!ReadDos2Chain(image, walk, &file, nullptr)) return false;
    directory->files.push_back(file);
  }
  return true;
}

bool Lister::Enters(uint32_t start, const std::string& path, int depth) {
  DirectoryDamage damage;
  damage.path = path;
  damage.sector = start;
  damage.sectorCount = image.sectorCount;
  if (start == 0 || start > image.sectorCount) {
    damage.fault = BranchFault::kStartOutside;
  } else if (listed[start]) {
    damage.fault = BranchFault::kRepeated;
    damage.earlier = listedAs[start];
  } else if (depth == WalkState::kMaxDepth) {
    damage.fault = BranchFault::kTooDeep;
  } else if (directories == WalkState::kMaxDirectories) {
    damage.fault = BranchFault::kTooMany;
  } else {
    // Entries mostly not files: a link into file data, where eleven bytes
    // of text in a row are rare. An empty directory is one MyDOS makes.
    const Shape shape = ShapeOf(image, start);
    if (shape.entries == 0 || 2 * shape.named > shape.entries) {
      listed[start] = true;
      listedAs[start] = path;
      ++directories;
      return true;
    }
    damage.fault = BranchFault::kNoDirectory;
  }
  directory->damaged.push_back(damage);
  return false;
}

}  // namespace

bool HasDos2Files(const DiskImage& image) {
  if (image.sectorCount < kMainDirectory) return false;
  const Shape shape = ShapeOf(image, kMainDirectory);
  return shape.entries > 0 && 2 * shape.plausible > shape.entries;
}

bool ListDos2Directory(const DiskImage& image, WalkState& walk, ChainRule rule, DiskDirectory* directory) {
  if (!LooksLikeDirectory(image)) return false;
  Lister lister{image, walk, directory, std::vector<bool>(static_cast<size_t>(image.sectorCount) + 1, false),
                {},    rule};
  lister.listed[kMainDirectory] = true;
  lister.listedAs[kMainDirectory] = "";
  directory->complete = lister.List(kMainDirectory, "", "", 0);
  // MyDOS writes an 'M' as the first boot byte; its large disks also show
  // in the VTOC code.
  uint8_t vtocCode = ReadSector(image, kVtocSector).data[0];
  if (ReadSector(image, 1).data[0] == 'M' || (vtocCode >= 3 && vtocCode == LargeMyDosCode(image.sectorCount)))
    lister.myDos = true;
  directory->format = lister.myDos ? DiskFormat::kMyDos : DiskFormat::kAtariDos;
  for (DiskFile& file : directory->files) file.format = directory->format;
  return true;
}

bool ReadDos2Chain(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out) {
  file->size = 0;
  file->damage = ChainDamage();
  file->linksAlone = false;
  file->linksEnd = ChainDamage();
  ChainDamage& damage = file->damage;
  // Past a wrong file number, faults are the links' own.
  auto fault = [file]() -> ChainDamage& { return file->linksAlone ? file->linksEnd : file->damage; };
  const uint32_t count = image.sectorCount;
  uint32_t sector = file->start;
  if (sector == 0 || sector > count) {
    damage = {ChainFault::kStartOutside, sector, 0, count};
    return true;
  }
  walk.StartChain();
  walk.Met(sector);
  const bool dos1 = !(file->flags & kWrittenByDos2);
  uint32_t sectorsRead = 0;
  uint32_t pastEntry = 0;  // the first sector beyond the entry's count
  uint32_t last = 0;
  for (;;) {
    if (!walk.Spend()) return false;
    const SectorView view = ReadSector(image, sector);
    const uint8_t* link = view.data + view.size - 3;
    uint32_t next;
    if (file->wideLinks) {
      next = (static_cast<uint32_t>(link[0]) << 8) | link[1];
    } else {
      const uint8_t number = link[0] >> 2;
      if (number != file->fileNumber && !file->linksAlone) {
        damage = {ChainFault::kWrongFileNumber, sector, number, file->fileNumber};
        if (file->rule != ChainRule::kLinksAlone || sectorsRead >= file->sectorCount) break;
        file->linksAlone = true;
      }
      next = (static_cast<uint32_t>(link[0] & 3) << 8) | link[1];
    }
    const uint32_t room = view.size - 3u;
    uint32_t used = link[2];
    if (dos1) used = (used & 0x80) ? (used & 0x7F) : room;
    if (used > room) {
      if (fault().IsSound()) fault() = {ChainFault::kByteCount, sector, used, room};
      used = room;
    }
    if (out) out->insert(out->end(), view.data, view.data + used);
    file->size += used;
    ++sectorsRead;
    last = sector;
    if (sectorsRead == file->sectorCount + 1u) pastEntry = sector;
    if (next == 0) break;
    if (file->linksAlone && sectorsRead == file->sectorCount) {
      fault() = {ChainFault::kLongerThanEntry, sector, next, file->sectorCount};
      break;
    }
    if (next > count) {
      fault() = {ChainFault::kLinkOutside, sector, next, count};
      break;
    }
    if (walk.Met(next)) {
      fault() = {ChainFault::kLoop, sector, next, 0};
      break;
    }
    sector = next;
  }
  if (file->linksAlone) {
    if (file->linksEnd.IsSound() && sectorsRead < file->sectorCount)
      file->linksEnd = {ChainFault::kShorterThanEntry, last, sectorsRead, file->sectorCount};
  } else if (damage.IsSound() && sectorsRead > file->sectorCount) {
    damage = {ChainFault::kLongerThanEntry, pastEntry, sectorsRead, file->sectorCount};
  } else if (damage.IsSound() && sectorsRead < file->sectorCount) {
    damage = {ChainFault::kShorterThanEntry, last, sectorsRead, file->sectorCount};
  }
  return true;
}
