/*
 * Opens an image from its own copy of the bytes, lists it, and serves lookups and file reads from
 * that listing.
 */
#include "support/disk_reader.h"

namespace fixture {

ReadBack::ReadBack(const Bytes& source, const std::string& name, ChainRule rule) : bytes(source) {
  DiskImageKind kind = DiskImageKindOf(name, bytes.data(), bytes.size());
  opened = OpenDiskImage(bytes.data(), bytes.size(), kind, &image);
  // Listing is tried only on an opened image, so listed implies opened.
  listed = opened && ReadDiskDirectory(image, &directory, rule);
}

std::string ReadBack::Paths() const {
  std::string paths;
  for (const DiskFile& file : directory.files) paths += (paths.empty() ? "" : " ") + file.path;
  return paths;
}

// The pointer leads into directory, so it lasts no longer than this object.
const DiskFile* ReadBack::File(const std::string& path) const {
  for (const DiskFile& file : directory.files)
    if (file.path == path) return &file;
  return nullptr;
}

Bytes ReadBack::Read(const DiskFile& file, ChainDamage* damage) const {
  DiskBytes content;
  ChainDamage met = ReadDiskFile(image, file, &content);
  if (damage) *damage = met;
  return Bytes(content.begin(), content.end());
}

}  // namespace fixture
