#include "disk/dos2.h"

#include <map>

#include "disk/dos2_layout.h"
#include "disk/entry_name.h"
#include "disk/spelling.h"

namespace {

bool HasPrintableName(const uint8_t* entry) {
  if (entry[5] == ' ') return false;
  for (int i = 5; i < 16; ++i)
    if (entry[i] < 0x20 || entry[i] > 0x7E) return false;
  return true;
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
  for (int i = 0; i < kDos2Entries; ++i) {
    const uint8_t* entry = Dos2EntryAt(image, first, i);
    if (!entry || entry[0] == 0) break;
    ++shape.entries;
    uint16_t start = Dos2Word(entry + kDos2EntryStart);
    if (start < 1 || start > image.sectorCount) continue;
    if (HasPrintableName(entry)) ++shape.plausible;
    if (HasTextName(entry)) ++shape.named;
  }
  return shape;
}

}  // namespace

// Boot-only disks hold code or pictures where the directory would be, and
// their bytes pass for entries with flag bits set. A real directory's
// entries have names and start on the disk; an empty one is believed only
// beside a VTOC that a DOS wrote (its code need not be checked otherwise:
// VTOCs overwritten with text occur on disks whose files are all there).
bool LooksLikeDos2Directory(const DiskImage& image) {
  if (image.sectorCount < kDos2MainDirectory) return false;
  const Shape shape = ShapeOf(image, kDos2MainDirectory);
  if (shape.entries > 0) return 2 * shape.plausible > shape.entries;
  return IsDosVtocCode(ReadSector(image, kDos2VtocSector).data[0], image.sectorCount);
}

namespace {

// The spellings of a directory's listed entries, in order.
std::vector<std::string> Spellings(const DiskImage& image, uint32_t first, std::vector<std::string>* names) {
  for (const Dos2Listed& listed : ListedDos2Entries(image, first)) names->push_back(listed.name);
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
  for (int i = 0; i < kDos2Entries; ++i) {
    const uint8_t* entry = Dos2EntryAt(image, first, i);
    if (!entry) break;
    if (!walk.Spend()) return false;
    const uint8_t flags = entry[0];
    if (flags == 0) break;
    if (!IsDos2Listed(flags)) continue;
    const uint16_t start = Dos2Word(entry + kDos2EntryStart);
    const std::string name = prefix + spellings[place];
    const std::string plainName = plainPrefix + names[place];
    ++place;
    if (IsDos2Subdirectory(flags)) {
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
    file.sectorCount = Dos2Word(entry + kDos2EntrySectors);
    file.fileNumber = static_cast<uint8_t>(i);
    file.directory = first;
    file.flags = flags;
    file.locked = flags & kDos2Locked;
    file.neverClosed = (flags & (kDos2InUse | kDos2OpenForOutput)) == (kDos2InUse | kDos2OpenForOutput);
    file.wideLinks = (flags & kDos2WideLinks) && image.sectorCount >= kDos2WideLinkDisk;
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

const uint8_t* Dos2EntryAt(const DiskImage& image, uint32_t first, int i) {
  SectorView view = ReadSector(image, first + static_cast<uint32_t>(i / 8));
  if (view.size < 128) return nullptr;
  return view.data + (i % 8) * kDos2EntrySize;
}

std::vector<Dos2Listed> ListedDos2Entries(const DiskImage& image, uint32_t first) {
  std::vector<Dos2Listed> entries;
  for (int i = 0; i < kDos2Entries; ++i) {
    const uint8_t* entry = Dos2EntryAt(image, first, i);
    if (!entry || entry[0] == 0) break;
    if (IsDos2Listed(entry[0]))
      entries.push_back({i, entry, EntryName(entry + kDos2EntryName, entry + kDos2EntryExtension)});
  }
  return entries;
}

bool HasDos2Files(const DiskImage& image) {
  if (image.sectorCount < kDos2MainDirectory) return false;
  const Shape shape = ShapeOf(image, kDos2MainDirectory);
  return shape.entries > 0 && 2 * shape.plausible > shape.entries;
}

bool ListDos2Directory(const DiskImage& image, WalkState& walk, ChainRule rule, DiskDirectory* directory) {
  if (!LooksLikeDos2Directory(image)) return false;
  Lister lister{image, walk, directory, std::vector<bool>(static_cast<size_t>(image.sectorCount) + 1, false),
                {},    rule};
  lister.listed[kDos2MainDirectory] = true;
  lister.listedAs[kDos2MainDirectory] = "";
  directory->complete = lister.List(kDos2MainDirectory, "", "", 0);
  // MyDOS writes an 'M' as the first boot byte; its large disks also show
  // in the VTOC code.
  uint8_t vtocCode = ReadSector(image, kDos2VtocSector).data[0];
  if (ReadSector(image, 1).data[0] == 'M' || (vtocCode >= 3 && vtocCode == LargeMyDosCode(image.sectorCount)))
    lister.myDos = true;
  directory->format = lister.myDos ? DiskFormat::kMyDos : DiskFormat::kAtariDos;
  for (DiskFile& file : directory->files) file.format = directory->format;
  return true;
}

bool ReadDos2Chain(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out,
                   std::vector<uint32_t>* chain) {
  file->size = 0;
  file->sectors = 0;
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
  const bool dos1 = !(file->flags & kDos2WrittenByDos2);
  uint32_t pastEntry = 0;  // the first sector beyond the entry's count
  uint32_t last = 0;
  for (;;) {
    if (!walk.Spend()) return false;
    const SectorView view = ReadSector(image, sector);
    const Dos2Link link = ReadDos2Link(view.data, view.size, file->wideLinks);
    if (!file->wideLinks && link.fileNumber != file->fileNumber && !file->linksAlone) {
      damage = {ChainFault::kWrongFileNumber, sector, link.fileNumber, file->fileNumber};
      if (file->rule != ChainRule::kLinksAlone || file->sectors >= file->sectorCount) break;
      file->linksAlone = true;
    }
    const uint32_t next = link.next;
    const uint32_t room = view.size - 3u;
    uint32_t used = link.used;
    if (dos1) used = (used & 0x80) ? (used & 0x7F) : room;
    if (used > room) {
      if (fault().IsSound()) fault() = {ChainFault::kByteCount, sector, used, room};
      used = room;
    }
    if (out) out->insert(out->end(), view.data, view.data + used);
    if (chain) chain->push_back(sector);
    file->size += used;
    ++file->sectors;
    last = sector;
    if (file->sectors == file->sectorCount + 1u) pastEntry = sector;
    if (next == 0) break;
    if (file->linksAlone && file->sectors == file->sectorCount) {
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
    if (file->linksEnd.IsSound() && file->sectors < file->sectorCount)
      file->linksEnd = {ChainFault::kShorterThanEntry, last, file->sectors, file->sectorCount};
  } else if (damage.IsSound() && file->sectors > file->sectorCount) {
    damage = {ChainFault::kLongerThanEntry, pastEntry, file->sectors, file->sectorCount};
  } else if (damage.IsSound() && file->sectors < file->sectorCount) {
    damage = {ChainFault::kShorterThanEntry, last, file->sectors, file->sectorCount};
  }
  return true;
}
