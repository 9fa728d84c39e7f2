// Writing a disk image: the entry points of the writing side.
//
//   std::vector<uint8_t> bytes = ...;                 // the whole image file
//   DiskWriter writer;
//   if (!writer.Open(bytes, kind, &why)) ...          // may not be written
//   if (!writer.Put("", "LANDER.BAS", program, &why)) ...
//   // bytes now hold the changed image; written elsewhere and read back:
//   if (!CheckDiskImage(copy.data(), copy.size(), kind, writer.Expected(), &why)) ...
//
// An image is written only when it reads whole: a directory listed whole,
// every chain sound and closed, and a free-sector map that agrees with the
// chains (family.h). Each change is checked whole before a byte changes,
// and after it the image is read again by the reading side, which must
// find it as sound as before. The bytes keep their size and form: the ATR
// header, or none for an XFD image, stays as it is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "disk/edit.h"
#include "disk/family.h"
#include "disk/file.h"

// What each file of an image holds, as the writer expects to read it back:
// by the place of its entry (its directory's first sector and its number
// there), its path, size and a 64-bit FNV-1a hash of its bytes.
struct DiskFingerprint {
  std::string path;
  uint32_t size = 0;
  uint64_t hash = 0;
  bool operator==(const DiskFingerprint& other) const {
    return path == other.path && size == other.size && hash == other.hash;
  }
};
using DiskContents = std::map<std::pair<uint32_t, int>, DiskFingerprint>;

uint64_t DiskBytesHash(const DiskBytes& bytes);

class DiskWriter {
 public:
  DiskWriter() {}
  DiskWriter(const DiskWriter&) = delete;
  DiskWriter& operator=(const DiskWriter&) = delete;

  // Over the bytes of a whole image file, which it changes in place and
  // which must outlive it. False, with the reason, for an image that may
  // not be written: one that cannot be read, holds no directory, is of a
  // family whose writing is not built, or does not read whole.
  bool Open(std::vector<uint8_t>& bytes, DiskImageKind kind, std::string* why);

  // Writes a file into `folder` ("" for the main directory; its levels
  // joined by "/", ">" or a backslash, spelled as IMAGE:PATH spells them)
  // under `name`,
  // put in capitals, over a file of that name unless it is locked. The
  // file's path as the directory lists it goes to `path` when given.
  bool Put(const std::string& folder, const std::string& name, const DiskBytes& data, std::string* why,
           std::string* path = nullptr);
  // Deletes the file that `path` finds as IMAGE:PATH finds it.
  bool Delete(const std::string& path, std::string* why);

  const DiskImage& Image() const { return edit.Image(); }
  const DiskDirectory& Directory() const { return directory; }
  uint32_t FreeCount() const { return map.free.Count(); }
  // Every file the image must hold after the changes made.
  const DiskContents& Expected() const { return expected; }

 private:
  // Reads the changed image again, as Open read it.
  bool Reread(std::string* why);

  DiskEdit edit;
  const DosFamily* family = nullptr;
  DiskDirectory directory;
  DiskMap map;
  DiskContents expected;
};

// Whether the bytes of an image read back hold a sound image whose files
// are those expected, byte for byte as far as their hashes tell; false,
// with the reason, where not.
bool CheckDiskImage(const uint8_t* bytes, size_t size, DiskImageKind kind, const DiskContents& expected,
                    std::string* why);

// The kinds by the names the command line takes: "dos2-sd", "dos2-dd",
// "dos25-ed", "mydos-dd".
bool DiskKindNamed(const std::string& name, DiskKind* kind);
extern const char kDiskKindNames[];  // "dos2-sd, dos2-dd, dos25-ed, mydos-dd"

// A new, empty, formatted image of a kind, with an ATR header or (kXfd)
// without one. It holds no DOS and does not boot.
void NewDiskImage(DiskKind kind, DiskImageKind form, std::vector<uint8_t>* bytes);
