#include "disk/edit.h"

bool DiskEdit::Open(std::vector<uint8_t>& bytes, DiskImageKind kind, std::string* why) {
  file = &bytes;
  return OpenDiskImage(bytes.data(), bytes.size(), kind, &image, why);
}

uint8_t* DiskEdit::Sector(uint32_t n) {
  const SectorView view = ReadSector(image, n);
  if (!view.data) return nullptr;
  return file->data() + (view.data - file->data());
}
