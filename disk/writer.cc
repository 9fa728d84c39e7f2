#include "disk/writer.h"

#include "disk/directory.h"
#include "disk/lookup.h"
#include "disk/report.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Why a directory that was listed may not be written: what of it was not
// read, or the first file whose chain is damaged or was never closed.
bool ReadsWhole(const DiskDirectory& directory, std::string* why) {
  for (const DirectoryDamage& damage : directory.damaged) {
    const std::string what = DescribeDirectoryDamage(damage);
    *why =
        damage.path.empty() ? "its main directory " + what : "its folder " + Quoted(damage.path) + " " + what;
    return false;
  }
  if (!directory.complete) {
    *why = "its directory goes beyond what any disk holds";
    return false;
  }
  for (const DiskFile& file : directory.files) {
    if (!file.damage.IsSound()) {
      *why = file.path + ": " + DescribeChainDamage(file);
      return false;
    }
    if (file.neverClosed) {
      *why = file.path + ": opened for output and never closed";
      return false;
    }
  }
  return true;
}

// The image's family, its directory and its map, where it may be written.
bool ReadWritable(const DiskImage& image, const DosFamily** family, DiskDirectory* directory, DiskMap* map,
                  std::string* why) {
  *family = FamilyOf(image);
  if (!*family || !ReadDiskDirectory(image, directory)) {
    *why = "no directory found in it";
    return false;
  }
  return (*family)->Writes(why) && ReadsWhole(*directory, why) &&
         (*family)->ReadMap(image, *directory, map, why);
}

DiskContents ContentsOf(const DiskImage& image, const DiskDirectory& directory) {
  DiskContents contents;
  DiskBytes bytes;
  for (const DiskFile& file : directory.files) {
    bytes.clear();
    ReadDiskFile(image, file, &bytes);
    contents[{file.directory, file.fileNumber}] = {file.plainPath, file.size, DiskBytesHash(bytes)};
  }
  return contents;
}

}  // namespace

uint64_t DiskBytesHash(const DiskBytes& bytes) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3u;
  return hash;
}

bool DiskWriter::Open(std::vector<uint8_t>& bytes, DiskImageKind kind, std::string* why) {
  if (!edit.Open(bytes, kind, why) || !ReadWritable(edit.Image(), &family, &directory, &map, why))
    return false;
  expected = ContentsOf(edit.Image(), directory);
  return true;
}

bool DiskWriter::Reread(std::string* why) {
  const DosFamily* again = nullptr;
  std::string fault;
  if (ReadWritable(edit.Image(), &again, &directory, &map, &fault) && again == family) return true;
  *why = "the change would leave the image unsound: " + fault;
  return false;
}

bool DiskWriter::Put(const std::string& folder, const std::string& name, const DiskBytes& data,
                     std::string* why, std::string* path) {
  DiskRoom room;
  if (!family->FindRoom(edit.Image(), directory, map, folder, name, static_cast<uint32_t>(data.size()), &room,
                        why))
    return false;
  family->Write(edit, map, room, data);
  expected[{room.directory, room.entry}] = {room.path, static_cast<uint32_t>(data.size()),
                                            DiskBytesHash(data)};
  if (!Reread(why)) return false;
  if (path) {
    for (const DiskFile& file : directory.files)
      if (file.directory == room.directory && file.fileNumber == room.entry) *path = file.path;
  }
  return true;
}

bool DiskWriter::Delete(const std::string& path, std::string* why) {
  const DiskLookup lookup = FindDiskFile(directory, path);
  if (lookup.status == DiskLookupStatus::kNotFound) {
    *why = "no file " + Quoted(path);
    return false;
  }
  if (lookup.status == DiskLookupStatus::kAmbiguous) {
    std::string paths;
    for (size_t index : lookup.candidates) paths += (paths.empty() ? "" : ", ") + directory.files[index].path;
    *why = "more than one file fits " + Quoted(path) + ": " + paths;
    return false;
  }
  const DiskFile file = directory.files[lookup.index];
  if (!family->Delete(edit, map, file, why)) return false;
  expected.erase({file.directory, file.fileNumber});
  return Reread(why);
}

bool CheckDiskImage(const uint8_t* bytes, size_t size, DiskImageKind kind, const DiskContents& expected,
                    std::string* why) {
  DiskImage image;
  const DosFamily* family = nullptr;
  DiskDirectory directory;
  DiskMap map;
  if (!OpenDiskImage(bytes, size, kind, &image, why) || !ReadWritable(image, &family, &directory, &map, why))
    return false;
  const DiskContents found = ContentsOf(image, directory);
  for (const auto& [place, print] : expected) {
    const auto at = found.find(place);
    if (at == found.end()) {
      *why = Quoted(print.path) + " is not there";
      return false;
    }
    if (!(at->second == print)) {
      *why = Quoted(print.path) + " does not hold what was written";
      return false;
    }
  }
  for (const auto& [place, print] : found) {
    if (!expected.count(place)) {
      *why = Quoted(print.path) + " is there, but nothing wrote it";
      return false;
    }
  }
  return true;
}

const char kDiskKindNames[] = "dos2-sd, dos2-dd, dos25-ed, mydos-dd";

bool DiskKindNamed(const std::string& name, DiskKind* kind) {
  const std::pair<const char*, DiskKind> kinds[] = {{"dos2-sd", DiskKind::kDos2Single},
                                                    {"dos2-dd", DiskKind::kDos2Double},
                                                    {"dos25-ed", DiskKind::kDos25Enhanced},
                                                    {"mydos-dd", DiskKind::kMyDosDouble}};
  for (const auto& [known, which] : kinds) {
    if (name != known) continue;
    *kind = which;
    return true;
  }
  return false;
}

void NewDiskImage(DiskKind kind, DiskImageKind form, std::vector<uint8_t>* bytes) {
  std::vector<uint8_t> body;
  Dos2Family().NewDisk(kind, &body);
  bytes->clear();
  if (form != DiskImageKind::kXfd) {
    const uint64_t paragraphs = body.size() / 16;
    const uint16_t sectorSize = (kind == DiskKind::kDos2Double || kind == DiskKind::kMyDosDouble) ? 256 : 128;
    *bytes = {0x96,
              0x02,
              static_cast<uint8_t>(paragraphs),
              static_cast<uint8_t>(paragraphs >> 8),
              static_cast<uint8_t>(sectorSize),
              static_cast<uint8_t>(sectorSize >> 8),
              static_cast<uint8_t>(paragraphs >> 16),
              0,
              0,
              0,
              0,
              0,
              0,
              0,
              0,
              0};
  }
  bytes->insert(bytes->end(), body.begin(), body.end());
}
