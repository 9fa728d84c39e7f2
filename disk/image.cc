#include "disk/image.h"

#include <cctype>

namespace {

const size_t kAtrHeaderSize = 16;
const uint64_t kXfdSizes[] = {720 * 128, 1040 * 128};

// On a padded 256-byte disk the second halves of sectors 1-3 are unused
// and zero; a short-layout body cut to a multiple of 256 seldom is.
bool BootHalvesZero(const uint8_t* body, uint64_t size) {
  if (size < 3 * 256) return false;
  for (uint64_t sector = 0; sector < 3; ++sector)
    for (uint64_t i = sector * 256 + 128; i < sector * 256 + 256; ++i)
      if (body[i] != 0) return false;
  return true;
}

// The layout a body of exactly `size` bytes gives, or false when the size
// is no whole number of sectors.
bool ExactLayout(const uint8_t* body, uint64_t size, DiskImage* image) {
  if (image->sectorSize == 128) {
    if (size == 0 || size % 128 != 0) return false;
    image->sectorCount = static_cast<uint32_t>(size / 128);
    image->paddedBoot = false;
    return true;
  }
  if (size % 256 == 128) {
    image->sectorCount = static_cast<uint32_t>(size < 384 ? 1 : 3 + (size - 384) / 256);
    image->paddedBoot = false;
    return true;
  }
  if (size % 256 == 0 && BootHalvesZero(body, size)) {
    image->sectorCount = static_cast<uint32_t>(size / 256);
    image->paddedBoot = true;
    return true;
  }
  return false;
}

// The whole sectors of a body whose size gave no layout: short boot
// sectors, the usual form, and a partial last sector left out.
void TruncatedLayout(uint64_t size, DiskImage* image) {
  image->paddedBoot = false;
  if (image->sectorSize == 128) {
    image->sectorCount = static_cast<uint32_t>(size / 128);
  } else {
    image->sectorCount = static_cast<uint32_t>(size < 384 ? size / 128 : 3 + (size - 384) / 256);
  }
}

}  // namespace

DiskImageKind DiskImageKindOf(const std::string& name, const uint8_t* head, size_t headSize,
                              uint64_t fileSize) {
  if (headSize >= 2 && head[0] == 0x96 && head[1] == 0x02) return DiskImageKind::kAtr;
  const char* extension = ".xfd";
  if (name.size() < 4) return DiskImageKind::kNone;
  for (size_t i = 0; i < 4; ++i)
    if (tolower(static_cast<unsigned char>(name[name.size() - 4 + i])) != extension[i])
      return DiskImageKind::kNone;
  for (uint64_t size : kXfdSizes)
    if (fileSize == size) return DiskImageKind::kXfd;
  return DiskImageKind::kNone;
}

bool OpenDiskImage(const uint8_t* bytes, size_t size, DiskImageKind kind, DiskImage* image) {
  *image = DiskImage();
  if (kind == DiskImageKind::kXfd) {
    image->body = bytes;
    image->sectorSize = 128;
    image->sectorCount = static_cast<uint32_t>(size / 128);
    image->bodySize = size;
    return image->sectorCount > 0;
  }
  if (kind != DiskImageKind::kAtr || size < kAtrHeaderSize) return false;
  uint16_t sectorSize = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
  if (sectorSize != 128 && sectorSize != 256) return false;
  image->body = bytes + kAtrHeaderSize;
  image->sectorSize = sectorSize;
  const uint64_t available = size - kAtrHeaderSize;
  const uint64_t low = bytes[2] | (static_cast<uint64_t>(bytes[3]) << 8);
  const uint64_t candidates[] = {(low | (static_cast<uint64_t>(bytes[6]) << 16)) * 16, low * 16};
  bool found = false;
  for (uint64_t claimed : candidates) {
    if (claimed > available || !ExactLayout(image->body, claimed, image)) continue;
    image->bodySize = static_cast<size_t>(claimed);
    found = true;
    break;
  }
  if (!found) {
    image->bodySize = static_cast<size_t>(available);
    if (!ExactLayout(image->body, available, image)) TruncatedLayout(available, image);
  }
  return image->sectorCount > 0;
}

SectorView ReadSector(const DiskImage& image, uint32_t n) {
  SectorView view;
  if (n == 0 || n > image.sectorCount) return view;
  size_t offset;
  uint16_t size = image.sectorSize;
  if (image.sectorSize == 128) {
    offset = static_cast<size_t>(n - 1) * 128;
  } else if (n <= 3) {
    offset = static_cast<size_t>(n - 1) * (image.paddedBoot ? 256 : 128);
    size = 128;
  } else {
    offset = image.paddedBoot ? static_cast<size_t>(n - 1) * 256 : 384 + static_cast<size_t>(n - 4) * 256;
  }
  if (offset + size > image.bodySize) return view;
  view.data = image.body + offset;
  view.size = size;
  return view;
}
