// Runs the disk module's writing side over sequences of writes and deletes,
// on new images of each kind and on images given whole, and checks every
// step against a plain model of the files (their paths and bytes) and by
// the reading side.
//
// Input layout:
//   byte 0   bits 0-1 the kind of a new image (dos2-sd, dos2-dd, dos25-ed,
//            mydos-dd); with bit 2 an image follows instead: three bytes of
//            its length, low first, then its bytes
//   then     steps of four bytes: what, name, size low, size high
//            what % 4: 0 and 1 put, 2 delete, 3 put under a name DOS
//            refuses; name: one of a few names, or (from 16 on) a file the
//            image held when opened; the bytes put follow from the step
// After each step: a refused step left the bytes as they were; the reader
// lists exactly the model's files with their bytes. At the end the image
// reads whole, as the writer checks it, and holds what the writer expects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "disk/directory.h"
#include "disk/lookup.h"
#include "disk/writer.h"

namespace {

const char* const kNames[] = {"A", "B.BAS", "LONGNAME.DAT", "X1", "Y2.T", "GAME.BAS", "NOTES.TXT", "Z_1"};
const char* const kRefused[] = {"1BAD", "BAD-NAME", "TOOLONGNAME", "A.B.C", "", ".BAS", "GAME.BASIC", "A B"};
const size_t kMostSteps = 64;

void Check(bool condition) {
  if (!condition) abort();
}

using Model = std::map<std::string, DiskBytes>;

// What the reader finds, by plain path; false where two files share one.
bool ReadFiles(const std::vector<uint8_t>& bytes, DiskImageKind kind, Model* files,
               DiskDirectory* directory) {
  DiskImage image;
  Check(OpenDiskImage(bytes.data(), bytes.size(), kind, &image));
  Check(ReadDiskDirectory(image, directory));
  files->clear();
  for (const DiskFile& file : directory->files) {
    DiskBytes content;
    Check(ReadDiskFile(image, file, &content).IsSound());
    if (!files->emplace(file.plainPath, content).second) return false;
  }
  return true;
}

DiskBytes Content(size_t size, uint8_t seed) {
  DiskBytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + seed + (i >> 8));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes;
  size_t at = 1;
  const bool given = data[0] & 4;
  const bool fresh = !given;
  if (given) {
    if (size < 4) return 0;
    const size_t length = data[1] | (data[2] << 8) | (static_cast<size_t>(data[3]) << 16);
    if (length > size - 4) return 0;
    bytes.assign(data + 4, data + 4 + length);
    at = 4 + length;
  } else {
    const DiskKind kinds[] = {DiskKind::kDos2Single, DiskKind::kDos2Double, DiskKind::kDos25Enhanced,
                              DiskKind::kMyDosDouble};
    NewDiskImage(kinds[data[0] & 3], DiskImageKind::kAtr, &bytes);
  }
  const DiskImageKind kind = DiskImageKind::kAtr;
  DiskWriter writer;
  std::string why;
  if (!writer.Open(bytes, kind, &why)) {
    Check(!fresh && !why.empty());
    return 0;
  }
  Model model;
  DiskDirectory directory;
  if (!ReadFiles(bytes, kind, &model, &directory)) return 0;
  // Files the image held when opened, and those of them locked.
  std::vector<std::string> held;
  std::set<std::string> locked;
  for (const DiskFile& file : directory.files) {
    held.push_back(file.plainPath);
    if (file.locked) locked.insert(file.plainPath);
  }
  const uint32_t room = writer.Image().sectorSize - 3u;

  for (size_t step = 0; step < kMostSteps && at + 4 <= size; ++step, at += 4) {
    const uint8_t what = data[at] % 4, pick = data[at + 1];
    const size_t length = data[at + 2] | (data[at + 3] << 8);
    std::string path;
    if (what == 3) {
      path = kRefused[pick % (sizeof kRefused / sizeof kRefused[0])];
    } else if (pick >= 16 && !held.empty()) {
      path = held[pick % held.size()];
    } else {
      path = kNames[pick % (sizeof kNames / sizeof kNames[0])];
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::vector<uint8_t> before = bytes;
    const uint32_t freeBefore = writer.FreeCount();
    bool done;
    if (what == 2) {
      // The file the path finds is deleted, unless it is locked; nothing
      // when it finds none.
      const DiskLookup lookup = FindDiskFile(directory, path);
      const std::string found =
          lookup.status == DiskLookupStatus::kFound ? directory.files[lookup.index].plainPath : "";
      done = writer.Delete(path, &why);
      Check(done == (!found.empty() && !locked.count(found)));
      if (done) Check(model.erase(found) == 1);
    } else {
      const DiskBytes content = Content(length, data[at]);
      done = writer.Put(folder, name, content, &why);
      Check(what != 3 || !done);
      if (done) {
        model[path] = content;
        locked.erase(path);
      } else if (fresh && what != 3) {
        // On a new image every refusal is foreseen: a name only MyDOS
        // takes, no entry left, or not sectors enough.
        const uint32_t needed = length == 0 ? 1 : static_cast<uint32_t>((length + room - 1) / room);
        uint32_t freed = 0;
        for (const DiskFile& file : directory.files)
          if (file.plainPath == path) freed = file.sectors;
        const bool replacing = model.count(path) > 0;
        const bool myDosName = path.find('_') != std::string::npos && directory.format != DiskFormat::kMyDos;
        Check(myDosName || (!replacing && model.size() >= 64) || needed > freeBefore + freed);
      }
    }
    if (!done) {
      Check(!why.empty());
      Check(bytes == before);
      Check(writer.FreeCount() == freeBefore);
      continue;
    }
    Model found;
    Check(ReadFiles(bytes, kind, &found, &directory));
    Check(found == model);
  }
  Check(CheckDiskImage(bytes.data(), bytes.size(), kind, writer.Expected(), &why));
  return 0;
}
