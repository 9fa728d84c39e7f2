// The writing side over every real image of the shared set: the images it
// may write are those that read whole by the manifest's account, and on
// each every unlocked file deleted and written back leaves the directory
// and every file as they were, the free count as the VTOC's own count
// says; the others are refused, their bytes as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "disk/writer.h"
#include "support/atr_manifest.h"
#include "support/disk_reader.h"
#include "support/sha256.h"

using namespace fixture;

namespace {

const std::string kImages = LISTOMAT_ATR_DIR;

// An image the manifest says reads whole: of the DOS 2 family, every chain
// whole and apart, every file closed.
bool ReadsWhole(const std::vector<AtrRow>& rows) {
  for (const AtrRow& row : rows) {
    if (row.format == "sparta" || row.format == "unknown" || row.chainStatus != "ok") return false;
    if (row.fileNote.find("never closed") != std::string::npos) return false;
  }
  return true;
}

uint32_t WordAt(const uint8_t* at) { return at[0] | (at[1] << 8); }

// The free sectors the VTOC's own counts give: sector 360's, and on DOS
// 2.5 sector 1024's of the sectors above 719.
uint32_t CountedFree(const std::vector<uint8_t>& image, const AtrRow& row) {
  const uint32_t size = WordAt(image.data() + 4);
  auto sector = [&](uint32_t n) {
    return image.data() + 16 + (size == 128 || n <= 3 ? (n - 1) * 128 : 384 + (n - 4) * 256);
  };
  const bool dos25 = row.imageNote.find("DOS 2.5 VTOC") != std::string::npos;
  return WordAt(sector(360) + 3) + (dos25 ? WordAt(sector(1024) + 122) : 0);
}

// Every file's path and the sha256 of its bytes, in path order.
std::vector<std::pair<std::string, std::string>> Files(const std::vector<uint8_t>& image) {
  ReadBack disk(image);
  std::vector<std::pair<std::string, std::string>> files;
  for (const DiskFile& file : disk.directory.files) files.push_back({file.path, Sha256Hex(disk.Read(file))});
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

TEST(RealImagesWritten, EveryUnlockedFileGoesBackAsItWas) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  int written = 0, refused = 0, lockedOnes = 0;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> original = ReadWholeFile(kImages + "/files/" + name);
    std::vector<uint8_t> bytes = original;
    DiskWriter writer;
    std::string why;
    const bool opened = writer.Open(bytes, DiskImageKind::kAtr, &why);
    ASSERT_EQ(opened, ReadsWhole(rows)) << why;
    if (!opened) {
      ++refused;
      EXPECT_FALSE(why.empty());
      EXPECT_EQ(bytes, original);
      continue;
    }
    ++written;
    const auto before = Files(original);
    const uint32_t free = CountedFree(original, rows[0]);
    EXPECT_EQ(writer.FreeCount(), free);
    ReadBack listed(original);
    for (const DiskFile& file : listed.directory.files) {
      SCOPED_TRACE(file.path);
      const Bytes content = listed.Read(file);
      if (file.locked) {
        ++lockedOnes;
        const std::vector<uint8_t> unchanged = bytes;
        EXPECT_FALSE(writer.Delete(file.path, &why));
        EXPECT_EQ(why, "'" + file.path + "' is locked");
        EXPECT_EQ(bytes, unchanged);
        continue;
      }
      const size_t slash = file.plainPath.rfind('/');
      const std::string folder = slash == std::string::npos ? "" : file.plainPath.substr(0, slash);
      const std::string entry = file.plainPath.substr(slash == std::string::npos ? 0 : slash + 1);
      ASSERT_TRUE(writer.Delete(file.path, &why)) << why;
      EXPECT_EQ(writer.FreeCount(), free + file.sectors);
      EXPECT_EQ(CountedFree(bytes, rows[0]), free + file.sectors);
      ASSERT_TRUE(writer.Put(folder, entry, DiskBytes(content.begin(), content.end()), &why)) << why;
      // DOS fills every sector but the last, as the writer does: the same
      // count of sectors again.
      EXPECT_EQ(writer.FreeCount(), free);
      EXPECT_EQ(CountedFree(bytes, rows[0]), free);
      EXPECT_EQ(Files(bytes), before);
    }
    EXPECT_TRUE(CheckDiskImage(bytes.data(), bytes.size(), DiskImageKind::kAtr, writer.Expected(), &why))
        << why;
  }
  EXPECT_GT(written, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(lockedOnes, 0);
}
