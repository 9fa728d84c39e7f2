// -batch over the real disk images of ../shared/atr: every BASIC program
// of every image listed once, each listing the bytes of its single run, on
// one thread as on eight. The folder of images is linked into the scratch
// folder, never copied.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "program/layout.h"
#include "support/atr_manifest.h"
#include "support/batch_output.h"
#include "support/disk_reader.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kImages = LISTOMAT_ATR_DIR;

std::string Slashed(std::string path) {
  for (char& c : path)
    if (c == '>') c = '/';
  return path;
}

}  // namespace

TEST(BatchRealImages, EveryProgramListedOnceAsItsSingleRunListsIt) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  ScratchDir dir;
  char real[PATH_MAX];
  ASSERT_TRUE(realpath((kImages + "/files").c_str(), real));
  // Named on the command line, the link is followed; the walk then reads
  // the images themselves.
  ASSERT_EQ(symlink(real, "atr"), 0);

  // The programs expected: each file of each image whose bytes start with
  // a BASIC program's header, as the directory view tells them.
  std::set<std::pair<std::string, std::string>> expected;
  for (const auto& image : manifest.images) {
    ReadBack read(ReadWholeFile(kImages + "/files/" + image.first), image.first);
    for (const DiskFile& file : read.directory.files) {
      const Bytes bytes = read.Read(file);
      if (LooksLikeProgram(bytes.data(), static_cast<int32_t>(bytes.size())))
        expected.insert({"atr/" + image.first, file.path});
    }
    // The manifest's own BASIC files are among them.
    for (const AtrRow& row : image.second) {
      if (row.isBasic == "yes") {
        EXPECT_TRUE(expected.count({"atr/" + image.first, Slashed(row.innerPath)})) << row.innerPath;
      }
    }
  }

  ToolResult one = RunTool({"-batch", "-j", "1", "one", "atr"});
  ToolResult eight = RunTool({"-batch", "-j", "8", "eight", "atr"});
  // A boot disk without a directory is read; every image is.
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(eight.status, 0);
  EXPECT_EQ(one.err, eight.err);
  EXPECT_EQ(FolderTree(dir.Path() + "/one"), FolderTree(dir.Path() + "/eight"));

  std::vector<IndexRow> rows;
  std::string problem;
  ASSERT_TRUE(ReadIndexRows(dir.Read("one/index.tsv"), &rows, &problem)) << problem;
  std::set<std::pair<std::string, std::string>> listed;
  std::set<std::string> images;
  for (const IndexRow& row : rows) {
    images.insert(row.source);
    if (row.listing.empty()) continue;
    EXPECT_TRUE(listed.insert({row.source, row.inner}).second) << row.source << ":" << row.inner;
  }
  EXPECT_EQ(listed, expected);
  EXPECT_GE(listed.size(), 83u);                     // the manifest's BASIC files, at least
  EXPECT_EQ(images.size(), manifest.images.size());  // every image has a row
  EXPECT_EQ(SingleRunDifferences(dir, "one", {}), "");

  // The same in short output, in each program's own dialect.
  ToolResult shortRun = RunTool({"-batch", "-short", "short", "atr"});
  EXPECT_EQ(shortRun.status, 0);
  EXPECT_EQ(SingleRunDifferences(dir, "short", {"-short"}), "");
}
