#include "disk/family.h"

#include "disk/dos2.h"
#include "disk/sparta.h"

const DosFamily* FamilyOf(const DiskImage& image) {
  // A boot sector may look like SpartaDOS's by chance; a directory it
  // does not lead to is none where a DOS 2 directory holds files.
  if (SpartaFamily().Recognise(image) || (LooksLikeSpartaDos(image) && !HasDos2Files(image)))
    return &SpartaFamily();
  if (Dos2Family().Recognise(image)) return &Dos2Family();
  return nullptr;
}

const DosFamily& FamilyOf(const DiskFile& file) {
  return file.format == DiskFormat::kSpartaDos ? SpartaFamily() : Dos2Family();
}
