#include "disk/directory.h"

#include "disk/dos2.h"
#include "disk/sparta.h"
#include "disk/walk.h"

bool ReadDiskDirectory(const DiskImage& image, DiskDirectory* directory, ChainRule rule) {
  *directory = DiskDirectory();
  WalkState walk(image.sectorCount, WalkState::kListingBudget);
  // A boot sector may look like SpartaDOS's by chance; a directory it
  // does not lead to is none where a DOS 2 directory holds files.
  if (LooksLikeSpartaDos(image) && (HasSpartaDirectory(image) || !HasDos2Files(image)))
    return ListSpartaDirectory(image, walk, directory);
  return ListDos2Directory(image, walk, rule, directory);
}

ChainDamage ReadDiskFile(const DiskImage& image, const DiskFile& file, DiskBytes* out) {
  // One file's walk is bounded by the disk (each sector once) or by the
  // entry's 24-bit length, so it needs no budget of its own.
  WalkState walk(image.sectorCount, UINT64_MAX);
  // The listing's walk measured the file, never more than the disk holds:
  // room for it at once spares growing a large program's copy step by step.
  if (out) out->reserve(out->size() + file.size);
  DiskFile copy = file;
  if (file.format == DiskFormat::kSpartaDos) {
    ReadSpartaFile(image, walk, &copy, out);
  } else {
    ReadDos2Chain(image, walk, &copy, out);
  }
  return copy.damage;
}
