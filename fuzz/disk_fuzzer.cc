// Runs the disk module on arbitrary bytes: opens them as an image, lists
// the directory, reads the files, and looks up paths.
//
// Input layout: the first byte chooses how the rest is opened.
//   bit 0  as a headerless XFD image, the bytes cut or padded with zeros
//          to 720 sectors of 128 bytes (else as the name "disk.atr")
//   bit 1  chains followed past wrong file numbers by their links, as
//          under -salvage
//
// Besides the sanitizers' checks, the module must agree with itself:
// reading a listed file gives the size and damage the listing gave, a
// damaged file has a report and a sound one none, and every listed path
// finds that file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "disk/directory.h"
#include "disk/lookup.h"
#include "disk/report.h"

namespace {

// Files of up to 16 MiB can come from a few sectors of holes; past this
// many bytes read in one input the rest is only listed.
const size_t kReadBudget = size_t{32} << 20;

const char* const kTypedPaths[] = {"LANDER.BAS", "lander", "TOOLS/SORT.TUR", "DOS>XBW130", "",
                                   "/",          "A",      "A.B/C"};

void Check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool headerless = data[0] & 1;
  const uint8_t* bytes = data + 1;
  size -= 1;
  // An XFD image is taken only at its sizes.
  std::vector<uint8_t> xfd;
  if (headerless) {
    xfd.assign(bytes, bytes + size);
    xfd.resize(720 * 128, 0);
    bytes = xfd.data();
    size = xfd.size();
  }
  DiskImageKind kind = headerless ? DiskImageKind::kXfd : DiskImageKindOf("disk.atr", bytes, size);
  DiskImage image;
  if (!OpenDiskImage(bytes, size, kind, &image)) return 0;
  for (uint32_t n = 0; n <= image.sectorCount + 1; n += 97) ReadSector(image, n);
  DiskDirectory directory;
  const ChainRule rule = (data[0] & 2) ? ChainRule::kLinksAlone : ChainRule::kStrict;
  if (!ReadDiskDirectory(image, &directory, rule)) return 0;
  size_t read = 0;
  for (size_t i = 0; i < directory.files.size(); ++i) {
    const DiskFile& file = directory.files[i];
    Check(DescribeChainDamage(file).empty() == file.damage.IsSound());
    const DiskLookup again = FindDiskFile(directory, file.path);
    Check(again.status == DiskLookupStatus::kFound && again.index == i);
    if (read > kReadBudget) continue;
    DiskBytes content;
    const ChainDamage damage = ReadDiskFile(image, file, &content);
    Check(content.size() == file.size);
    Check(damage.fault == file.damage.fault && damage.sector == file.damage.sector);
    read += content.size();
  }
  for (const char* path : kTypedPaths) {
    const DiskLookup lookup = FindDiskFile(directory, path);
    Check(lookup.status != DiskLookupStatus::kFound || lookup.index < directory.files.size());
  }
  return 0;
}
