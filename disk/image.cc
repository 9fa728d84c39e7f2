/*
 * Turns raw image bytes into numbered sectors without copying them. DiskImageKindOf picks the
 * container, OpenDiskImage settles sector size, sector count and whether the boot sectors are
 * padded, and ReadSector computes its offsets from those. A DiskImage is therefore usable only
 * once OpenDiskImage has returned true and while the caller's bytes live; after a refusal its
 * fields may be partly set.
 */
#include "disk/image.h"

#include <cctype>

namespace {

const size_t kAtrHeaderSize = 16;

struct XfdSize {
  uint64_t bytes;
  uint16_t sectorSize;
};
const XfdSize kXfdSizes[] = {{720 * 128, 128}, {1040 * 128, 128}, {3 * 128 + 717 * 256, 256}};

// The extension must be four lower-case characters, since only the name is folded. The cast keeps
// bytes above 0x7F valid arguments for tolower.
bool NamedWith(const std::string& name, const char* extension) {
  if (name.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (tolower(static_cast<unsigned char>(name[name.size() - 4 + i])) != extension[i]) return false;
  return true;
}

bool Refused(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::string Number(uint64_t n) { return std::to_string(n); }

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
  // Depends on image->sectorSize, so the caller sets that first; a false return leaves the count
  // and padding untouched.
  if (image->sectorSize == 128) {
    if (size == 0 || size % 128 != 0) return false;
    image->sectorCount = static_cast<uint32_t>(size / 128);
    image->paddedBoot = false;
    return true;
  }
  // Three short boot sectors take 384 bytes, 128 over a multiple of 256: a body of 183936 gives 3
  // + 183552 / 256 = 720 sectors. The one smaller size that fits is 128, a lone boot sector.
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
    // Below 384 bytes there is room for short boot sectors alone: 300 bytes give 2, while 1000
    // give 3 + 616 / 256 = 5.
    image->sectorCount = static_cast<uint32_t>(size < 384 ? size / 128 : 3 + (size - 384) / 256);
  }
}

}  // namespace

DiskImageKind DiskImageKindOf(const std::string& name, const uint8_t* head, size_t headSize) {
  if (headSize >= 2 && head[0] == 0x96 && head[1] == 0x02) return DiskImageKind::kAtr;
  if (NamedWith(name, ".atr")) return DiskImageKind::kAtr;
  if (NamedWith(name, ".xfd")) return DiskImageKind::kXfd;
  return DiskImageKind::kNone;
}

bool OpenDiskImage(const uint8_t* bytes, size_t size, DiskImageKind kind, DiskImage* image,
                   std::string* why) {
  *image = DiskImage();
  if (kind == DiskImageKind::kNone) return Refused(why, "no ATR signature (0x96 0x02) and no .xfd name");
  if (size == 0) return Refused(why, "the file is empty");
  if (kind == DiskImageKind::kXfd) {
    for (const XfdSize& xfd : kXfdSizes) {
      if (size != xfd.bytes) continue;
      image->body = bytes;
      image->bodySize = size;
      image->sectorSize = xfd.sectorSize;
      // The result needs no check, because every size in the table satisfies ExactLayout.
      ExactLayout(bytes, size, image);
      return true;
    }
    return Refused(why,
                   Number(size) + " bytes, not the size of an XFD image (92160, 133120 or 183936 bytes)");
  }
  if (size < kAtrHeaderSize)
    return Refused(why, Number(size) + " bytes, shorter than the 16-byte ATR header");
  if (bytes[0] != 0x96 || bytes[1] != 0x02) return Refused(why, "no ATR signature (0x96 0x02) at its start");
  uint16_t sectorSize = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
  if (sectorSize != 128 && sectorSize != 256)
    return Refused(
        why, "sector size " + Number(sectorSize) + " in its header: only 128- and 256-byte sectors are read");
  image->body = bytes + kAtrHeaderSize;
  image->sectorSize = sectorSize;
  const uint64_t available = size - kAtrHeaderSize;
  const uint64_t low = bytes[2] | (static_cast<uint64_t>(bytes[3]) << 8);
  // For 720 sectors of 128 bytes low is 5760, and 5760 * 16 = 92160. A stray 1 in byte 6 adds
  // 65536 * 16 = 1048576 bytes, more than such a file holds, so the second candidate is taken.
  const uint64_t candidates[] = {(low | (static_cast<uint64_t>(bytes[6]) << 16)) * 16, low * 16};
  bool found = false;
  for (uint64_t claimed : candidates) {
    // A size field of 0 fails ExactLayout for both sector sizes, which leaves the file's own
    // length to decide.
    if (claimed > available || !ExactLayout(image->body, claimed, image)) continue;
    image->bodySize = static_cast<size_t>(claimed);
    found = true;
    break;
  }
  if (!found) {
    image->bodySize = static_cast<size_t>(available);
    if (!ExactLayout(image->body, available, image)) TruncatedLayout(available, image);
  }
  if (image->sectorCount == 0)
    return Refused(
        why, Number(available) + " bytes after its header, less than one sector of " + Number(sectorSize));
  return true;
}

SectorView ReadSector(const DiskImage& image, uint32_t n) {
  SectorView view;
  // Sector 0 or one past the count yields the empty view with null data, so callers test its size
  // or check n beforehand.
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
