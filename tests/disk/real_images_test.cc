// Reads every real image of the shared set and checks each file against
// the manifest: the same files, each of the manifest's size and sha256
// (bytes by the DOS rules, a chain stopping at the first wrong file
// number), found again by its manifest path, with its chain judged as the
// manifest judges it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "disk/directory.h"
#include "disk/image.h"
#include "disk/lookup.h"
#include "support/atr_manifest.h"
#include "support/disk_reader.h"
#include "support/sha256.h"

using namespace fixture;

namespace {

const std::string kImages = LISTOMAT_ATR_DIR;

DiskFormat FormatOf(const std::string& name) {
  if (name == "sparta") return DiskFormat::kSpartaDos;
  if (name == "mydos") return DiskFormat::kMyDos;
  return DiskFormat::kAtariDos;
}

// The manifest's chain_status as the damage this module reports: "ok" and
// "shares sectors with X" (a chain that is whole in itself) are sound.
ChainDamage ExpectedDamage(const std::string& status) {
  ChainDamage d;
  unsigned found, sector, expected;
  if (sscanf(status.c_str(), "file number %u in sector %u (expected %u)", &found, &sector, &expected) == 3) {
    d = {ChainFault::kWrongFileNumber, sector, found, expected};
  } else if (sscanf(status.c_str(), "%u sectors in chain, directory says %u", &found, &expected) == 2) {
    d.fault = found > expected ? ChainFault::kLongerThanEntry : ChainFault::kShorterThanEntry;
    d.found = found;
    d.expected = expected;
  } else if (status != "ok" && status.rfind("shares sectors with ", 0) != 0) {
    ADD_FAILURE() << "chain status not known to this test: " << status;
  }
  return d;
}

TEST(RealImages, EveryFileHasTheManifestsBytes) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  const std::map<std::string, std::vector<AtrRow>>& images = manifest.images;
  EXPECT_EQ(images.size(), 22u);
  for (const auto& [name, rows] : images) {
    SCOPED_TRACE(name);
    const Bytes bytes = ReadWholeFile(kImages + "/files/" + name);
    const DiskImageKind kind = DiskImageKindOf(name, bytes.data(), bytes.size());
    ASSERT_EQ(kind, DiskImageKind::kAtr);
    DiskImage image;
    ASSERT_TRUE(OpenDiskImage(bytes.data(), bytes.size(), kind, &image));
    EXPECT_EQ(std::to_string(image.sectorCount) + "x" + std::to_string(image.sectorSize), rows[0].geometry);
    DiskDirectory directory;
    const bool hasDirectory = ReadDiskDirectory(image, &directory);
    if (rows.size() == 1 && rows[0].innerPath == "-") {
      EXPECT_FALSE(hasDirectory) << directory.files.size() << " files";
      continue;
    }
    ASSERT_TRUE(hasDirectory);
    EXPECT_TRUE(directory.complete);
    EXPECT_EQ(directory.format, FormatOf(rows[0].format));
    EXPECT_EQ(directory.files.size(), rows.size());
    for (const AtrRow& row : rows) {
      SCOPED_TRACE(row.innerPath);
      const std::string path = row.SlashedPath();
      const DiskLookup lookup = FindDiskFile(directory, row.innerPath);
      ASSERT_EQ(lookup.status, DiskLookupStatus::kFound);
      const DiskFile& file = directory.files[lookup.index];
      EXPECT_EQ(file.path, path);
      DiskBytes content;
      const ChainDamage damage = ReadDiskFile(image, file, &content);
      EXPECT_EQ(content.size(), row.size);
      EXPECT_EQ(file.size, row.size);
      EXPECT_EQ(Sha256Hex(content), row.sha256);
      const ChainDamage expected = ExpectedDamage(row.chainStatus);
      EXPECT_EQ(damage.fault, expected.fault) << row.chainStatus;
      EXPECT_EQ(file.damage.fault, expected.fault);
      if (expected.fault == ChainFault::kWrongFileNumber) {
        EXPECT_EQ(damage.sector, expected.sector);
      }
      if (!expected.IsSound()) {
        EXPECT_EQ(damage.found, expected.found);
        EXPECT_EQ(damage.expected, expected.expected);
      }
    }
  }
}

// With -salvage, every chain that stops at a wrong file number goes on by
// its links and gives what the manifest's salvage columns give, the file
// numbers ignored; but a file never closed, whose entry counts no sectors,
// has none to follow. Every other file reads as by the DOS rules.
TEST(RealImages, SalvageFollowsTheLinksOfChainsOfWrongFileNumbers) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  int followed = 0;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    if (rows.size() == 1 && rows[0].innerPath == "-") continue;
    ReadBack image(ReadWholeFile(kImages + "/files/" + name), name, ChainRule::kLinksAlone);
    ASSERT_TRUE(image.listed);
    for (const AtrRow& row : rows) {
      SCOPED_TRACE(row.innerPath);
      const DiskLookup lookup = FindDiskFile(image.directory, row.innerPath);
      ASSERT_EQ(lookup.status, DiskLookupStatus::kFound);
      const DiskFile& file = image.directory.files[lookup.index];
      const Bytes bytes = image.Read(file);
      const bool countsNoSectors = row.fileNote.find("directory sector count 0") != std::string::npos;
      if (!row.salvageSize.empty() && !countsNoSectors) {
        ++followed;
        EXPECT_TRUE(file.linksAlone);
        EXPECT_EQ(std::to_string(file.size), row.salvageSize);
        EXPECT_EQ(Sha256Hex(bytes), row.salvageSha256);
      } else {
        EXPECT_FALSE(file.linksAlone);
        EXPECT_EQ(file.size, row.size);
        EXPECT_EQ(Sha256Hex(bytes), row.sha256);
      }
    }
  }
  EXPECT_GT(followed, 0);
}

}  // namespace
