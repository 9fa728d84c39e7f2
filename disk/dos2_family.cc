// The DOS 2 family's operations: the reading side of dos2.h, and the
// writing side by the rules DOS 2 writes with. A file takes the first
// entry of its directory that is free or deleted (or the entry of the file
// it replaces) and the lowest free sectors in order, one sector even when
// it is empty; each sector holds 125 (253) bytes and its link with the
// entry's number, and the entry says 0x42, 0x46 with MyDOS's 16-bit links,
// or 0x03 for a DOS 2.5 file that reaches above sector 719. A deleted
// entry says 0x80 and keeps its place, so that the entries after it are
// still read.
#include <algorithm>
#include <cstring>
#include <map>

#include "disk/dos2.h"
#include "disk/dos2_layout.h"
#include "disk/entry_name.h"
#include "disk/family.h"
#include "disk/spelling.h"

namespace {

const uint32_t kDos2HighSector = 719;  // DOS 2.0's last; DOS 2.5 marks files beyond it

std::string Number(uint64_t n) { return std::to_string(n); }
std::string Sectors(uint64_t n) { return Number(n) + (n == 1 ? " sector" : " sectors"); }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::vector<std::string> Levels(const std::string& path) {
  std::vector<std::string> levels;
  if (path.empty()) return levels;
  levels.emplace_back();
  for (char c : path) {
    if (c == '/' || c == '\\' || c == '>') {
      levels.emplace_back();
    } else {
      levels.back() += c;
    }
  }
  return levels;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The entry's eleven bytes of a name as DOS 2 takes it, letters put in
// capitals: one to eight letters and digits, a letter first, and after a
// period up to three more; MyDOS also takes "_". False, with the reason,
// for a name that does not fit, which is never changed to fit.
bool EntryNameOf(const std::string& given, bool myDos, uint8_t padded[11], std::string* why) {
  const std::string name = Upper(given);
  const char* dos = myDos ? "MyDOS" : "DOS 2";
  const std::string fault = "the name " + Quoted(given) + " does not fit " + dos + ": ";
  const size_t period = name.find('.');
  const std::string base = name.substr(0, period);
  const std::string extension = period == std::string::npos ? "" : name.substr(period + 1);
  if (base.empty()) {
    *why = fault + "it has no name before the extension";
    return false;
  }
  if (extension.find('.') != std::string::npos) {
    *why = fault + "it holds more than one period";
    return false;
  }
  if (base.size() > 8) {
    *why = fault + "more than 8 characters before the extension";
    return false;
  }
  if (extension.size() > 3) {
    *why = fault + "more than 3 characters in the extension";
    return false;
  }
  // A character beyond ASCII is named whole, all its UTF-8 bytes.
  auto character = [](const std::string& text, size_t at) {
    size_t end = at + 1;
    while ((text[at] & 0x80) && end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
    return Quoted(text.substr(at, end - at));
  };
  if (!IsLetter(base[0])) {
    *why = fault + "it begins with " + character(base, 0) + ", not a letter";
    return false;
  }
  const std::string letters = base + extension;
  for (size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i];
    if (IsLetter(c) || IsDigit(c) || (myDos && c == '_')) continue;
    *why =
        fault + character(letters, i) + " is " + (myDos ? "no letter, digit or '_'" : "no letter or digit");
    return false;
  }
  memset(padded, ' ', 11);
  memcpy(padded, base.data(), base.size());
  memcpy(padded + 8, extension.data(), extension.size());
  return true;
}

// The sectors of a sound chain, in order.
std::vector<uint32_t> ChainOf(const DiskImage& image, const DiskFile& file) {
  WalkState walk(image.sectorCount, UINT64_MAX);
  DiskFile copy = file;
  std::vector<uint32_t> chain;
  ReadDos2Chain(image, walk, &copy, nullptr, &chain);
  return chain;
}

bool IsMyDos(const DiskDirectory& directory, const DiskMap& map) {
  return directory.format == DiskFormat::kMyDos || map.vtoc.layout == Dos2MapLayout::kMyDosLarge;
}

// Who holds each sector the map covers, for the check of the map.
class Holders {
 public:
  Holders(uint32_t last, std::string* why) : holder(static_cast<size_t>(last) + 1, -1), why(why) {}

  // False, with the reason, for a sector beyond the map or held already.
  bool Hold(uint32_t sector, const std::string& who) {
    if (sector >= holder.size()) {
      *why = who + " holds sector " + Number(sector) + ", beyond the VTOC's map of sectors 0-" +
             Number(holder.size() - 1);
      return false;
    }
    if (holder[sector] >= 0) {
      *why = "sector " + Number(sector) + " belongs to both " + names[static_cast<size_t>(holder[sector])] +
             " and " + who;
      return false;
    }
    if (names.empty() || names.back() != who) names.push_back(who);
    holder[sector] = static_cast<int>(names.size() - 1);
    return true;
  }
  bool Held(uint32_t sector) const { return holder[sector] >= 0; }
  const std::string& Who(uint32_t sector) const { return names[static_cast<size_t>(holder[sector])]; }

 private:
  std::vector<int> holder;  // into names
  std::vector<std::string> names;
  std::string* why;
};

// The subdirectories below a directory hold their eight sectors each.
bool HoldFolders(const DiskImage& image, uint32_t first, const std::string& prefix, int depth,
                 Holders& holders) {
  if (depth > WalkState::kMaxDepth) return true;
  for (const Dos2Listed& listed : ListedDos2Entries(image, first)) {
    const uint8_t flags = listed.entry[kDos2EntryFlags];
    if (!IsDos2Subdirectory(flags)) continue;
    const uint32_t start = Dos2Word(listed.entry + kDos2EntryStart);
    const std::string path = prefix + listed.name;
    for (uint32_t n = start; n < start + kDos2DirectorySectors; ++n)
      if (!holders.Hold(n, "folder " + Quoted(path))) return false;
    if (!HoldFolders(image, start, path + "/", depth + 1, holders)) return false;
  }
  return true;
}

class Dos2Operations : public DosFamily {
 public:
  bool Recognise(const DiskImage& image) const override { return LooksLikeDos2Directory(image); }

  bool List(const DiskImage& image, WalkState& walk, ChainRule rule,
            DiskDirectory* directory) const override {
    return ListDos2Directory(image, walk, rule, directory);
  }

  bool Read(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out) const override {
    return ReadDos2Chain(image, walk, file, out);
  }

  std::string KindOf(const DiskImage& image, const DiskDirectory& directory) const override {
    return Dos2DiskKind(image, directory.format);
  }

  bool ReadFree(const DiskImage& image, FreeSectors* free, std::string* why) const override {
    return ReadDos2Free(image, free, why);
  }

  bool Writes(std::string*) const override { return true; }

  bool ReadMap(const DiskImage& image, const DiskDirectory& directory, DiskMap* map,
               std::string* why) const override {
    if (!FindDos2Vtoc(image, &map->vtoc, why) || !ReadDos2Map(image, map->vtoc, &map->free, why))
      return false;
    const uint32_t last = map->vtoc.last;
    Holders holders(last, why);
    for (uint32_t n = 0; n <= last; ++n)
      if (IsDos2Reserved(map->vtoc, n) && !holders.Hold(n, "the DOS")) return false;
    if (!HoldFolders(image, kDos2MainDirectory, "", 0, holders)) return false;
    for (const DiskFile& file : directory.files) {
      for (uint32_t sector : ChainOf(image, file))
        if (!holders.Hold(sector, Quoted(file.path))) return false;
    }
    for (uint32_t n = 0; n <= last; ++n) {
      if (holders.Held(n) && map->free.IsFree(n)) {
        *why = "its VTOC marks sector " + Number(n) + " free, but " + holders.Who(n) + " holds it";
        return false;
      }
      if (!holders.Held(n) && !map->free.IsFree(n)) {
        *why = "its VTOC marks sector " + Number(n) + " in use, but no file holds it";
        return false;
      }
    }
    return true;
  }

  bool FindRoom(const DiskImage& image, const DiskDirectory& directory, const DiskMap& map,
                const std::string& folder, const std::string& name, uint32_t size, DiskRoom* room,
                std::string* why) const override {
    *room = DiskRoom();
    std::string plainFolder;
    if (!FindFolder(image, folder, &room->directory, &plainFolder, why)) return false;
    if (!EntryNameOf(name, IsMyDos(directory, map), room->name, why)) return false;
    const std::string entryName = EntryName(room->name, room->name + 8);
    room->path = plainFolder + entryName;
    const std::string where = folder.empty() ? "the main directory" : "folder " + Quoted(folder);

    // The entry of that name, or the first one free.
    int found = -1;
    for (const Dos2Listed& listed : ListedDos2Entries(image, room->directory)) {
      if (listed.name != entryName) continue;
      if (IsDos2Subdirectory(listed.entry[kDos2EntryFlags])) {
        *why = Quoted(room->path) + " is a folder";
        return false;
      }
      if (found >= 0) {
        *why = where + " holds " + Quoted(entryName) + " more than once";
        return false;
      }
      found = listed.index;
    }
    if (found >= 0) {
      const DiskFile* old = FileAt(directory, room->directory, found);
      if (old && old->locked) {
        *why = Quoted(old->path) + " is locked";
        return false;
      }
      room->replaces = true;
      room->entry = found;
      if (old) room->freed = ChainOf(image, *old);
    } else {
      room->entry = -1;
      for (int i = 0; i < kDos2Entries && room->entry < 0; ++i) {
        // Entries whose sector is beyond the disk are none to take.
        const uint8_t* entry = Dos2EntryAt(image, room->directory, i);
        if (!entry) break;
        if (entry[kDos2EntryFlags] == 0 || (entry[kDos2EntryFlags] & kDos2Deleted)) room->entry = i;
      }
      if (room->entry < 0) {
        *why = where + " is full: it holds " + Number(kDos2Entries) + " entries";
        return false;
      }
    }

    // Its sectors: the lowest free ones, with those of the file replaced.
    FreeSectors free = map.free;
    for (uint32_t sector : room->freed) free.Set(sector, true);
    const uint32_t perSector = image.sectorSize - 3u;
    const uint32_t needed = size == 0 ? 1 : (size + perSector - 1) / perSector;
    if (needed > free.Count()) {
      *why = "the disk is full: " + Quoted(room->path) + " needs " + Sectors(needed) + ", " +
             Number(free.Count()) + (free.Count() == 1 ? " is free" : " are free");
      return false;
    }
    for (uint32_t sector = free.NextFree(1); room->sectors.size() < needed;
         sector = free.NextFree(sector + 1))
      room->sectors.push_back(sector);
    room->wideLinks = map.vtoc.layout == Dos2MapLayout::kMyDosLarge && image.sectorCount >= kDos2WideLinkDisk;
    return true;
  }

  void Write(DiskEdit& edit, DiskMap& map, const DiskRoom& room, const DiskBytes& data) const override {
    const uint32_t size = edit.Image().sectorSize;
    const uint32_t perSector = size - 3;
    bool high = false;
    for (uint32_t sector : room.freed) map.free.Set(sector, true);
    for (size_t i = 0; i < room.sectors.size(); ++i) {
      uint8_t* sector = edit.Sector(room.sectors[i]);
      const size_t from = i * perSector;
      const size_t used = std::min<size_t>(perSector, data.size() - std::min(from, data.size()));
      memset(sector, 0, size);
      if (used) memcpy(sector, data.data() + from, used);
      Dos2Link link;
      link.next = i + 1 < room.sectors.size() ? room.sectors[i + 1] : 0;
      link.fileNumber = static_cast<uint8_t>(room.entry);
      link.used = static_cast<uint8_t>(used);
      WriteDos2Link(sector, size, room.wideLinks, link);
      map.free.Set(room.sectors[i], false);
      high = high || room.sectors[i] > kDos2HighSector;
    }
    uint8_t flags = kDos2InUse | kDos2WrittenByDos2;
    if (room.wideLinks) flags |= kDos2WideLinks;
    if (high && map.vtoc.layout == Dos2MapLayout::kDos25) flags = kDos2HighDos25;
    uint8_t* entry = MutableEntry(edit, room.directory, room.entry);
    entry[kDos2EntryFlags] = flags;
    PutDos2Word(entry + kDos2EntrySectors, static_cast<uint32_t>(room.sectors.size()));
    PutDos2Word(entry + kDos2EntryStart, room.sectors[0]);
    memcpy(entry + kDos2EntryName, room.name, 11);
    WriteDos2Map(edit, map.vtoc, map.free);
  }

  bool Delete(DiskEdit& edit, DiskMap& map, const DiskFile& file, std::string* why) const override {
    if (file.locked) {
      *why = Quoted(file.path) + " is locked";
      return false;
    }
    for (uint32_t sector : ChainOf(edit.Image(), file)) map.free.Set(sector, true);
    MutableEntry(edit, file.directory, file.fileNumber)[kDos2EntryFlags] = kDos2Deleted;
    WriteDos2Map(edit, map.vtoc, map.free);
    return true;
  }

  bool NewDisk(DiskKind kind, std::vector<uint8_t>* body) const override {
    uint32_t sectors = 720;
    uint16_t size = 128;
    bool myDos = false;
    switch (kind) {
      case DiskKind::kDos2Single:
        break;
      case DiskKind::kDos2Double:
        size = 256;
        break;
      case DiskKind::kDos25Enhanced:
        sectors = 1040;
        break;
      case DiskKind::kMyDosDouble:
        size = 256;
        myDos = true;
        break;
    }
    // Sectors 1-3 of 128 bytes on either density.
    body->assign(size == 128 ? sectors * 128 : 3 * 128 + (sectors - 3) * 256, 0);
    DiskEdit edit;
    edit.Open(*body, DiskImageKind::kXfd);
    // MyDOS marks its disks with an 'M' as the first boot byte.
    if (myDos) edit.Sector(1)[0] = 'M';
    const Dos2Vtoc vtoc = NewDos2Vtoc(sectors, size, myDos);
    FreeSectors free(vtoc.last);
    for (uint32_t n = 0; n <= vtoc.last; ++n) free.Set(n, !IsDos2Reserved(vtoc, n));
    WriteDos2Map(edit, vtoc, free);
    return true;
  }

 private:
  static uint8_t* MutableEntry(DiskEdit& edit, uint32_t directory, int index) {
    return edit.Sector(directory + static_cast<uint32_t>(index / 8)) + (index % 8) * kDos2EntrySize;
  }

  static const DiskFile* FileAt(const DiskDirectory& directory, uint32_t first, int index) {
    for (const DiskFile& file : directory.files)
      if (file.directory == first && file.fileNumber == index) return &file;
    return nullptr;
  }

  // The first sector of a folder named by its path, level for level by its
  // spelling or, where that fits no other, by its name; its plain path,
  // ending in "/" below the main directory.
  static bool FindFolder(const DiskImage& image, const std::string& folder, uint32_t* first,
                         std::string* plainPath, std::string* why) {
    *first = kDos2MainDirectory;
    plainPath->clear();
    std::string spelled;
    for (const std::string& level : Levels(folder)) {
      const std::vector<Dos2Listed> listed = ListedDos2Entries(image, *first);
      std::vector<std::string> names;
      for (const Dos2Listed& entry : listed) names.push_back(entry.name);
      const std::vector<std::string> spellings = FolderSpellings(names);
      const std::string typed = Upper(level);
      int exact = -1;
      std::vector<size_t> loose;
      for (size_t i = 0; i < listed.size(); ++i) {
        if (Upper(spellings[i]) == typed) exact = static_cast<int>(i);
        if (Upper(names[i]) == typed) loose.push_back(i);
      }
      const std::string at = spelled + level;
      if (exact < 0 && loose.size() > 1) {
        *why = "more than one folder fits " + Quoted(at);
        return false;
      }
      if (exact < 0 && loose.empty()) {
        *why = "no folder " + Quoted(at);
        return false;
      }
      const size_t chosen = exact >= 0 ? static_cast<size_t>(exact) : loose[0];
      if (!IsDos2Subdirectory(listed[chosen].entry[kDos2EntryFlags])) {
        *why = Quoted(at) + " is a file, not a folder";
        return false;
      }
      *first = Dos2Word(listed[chosen].entry + kDos2EntryStart);
      *plainPath += names[chosen] + "/";
      spelled = at + "/";
    }
    return true;
  }
};

}  // namespace

const DosFamily& Dos2Family() {
  static const Dos2Operations operations;
  return operations;
}
