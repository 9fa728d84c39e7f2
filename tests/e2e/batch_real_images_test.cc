// -batch over the real disk images of ../shared/atr: every BASIC program
// of every image listed once, each listing the bytes of its single run, on
// one thread as on eight. The folder of images is linked into the scratch
// folder, never copied.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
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
        EXPECT_TRUE(expected.count({"atr/" + image.first, row.SlashedPath()})) << row.innerPath;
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

namespace {

// The README's batch line for a folder of images, as its words.
std::vector<std::string> ReadmeBatchLine() {
  std::ifstream readme(std::string(LISTOMAT_SOURCE_DIR) + "/README.md");
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("    listomat -batch -", 0) != 0) continue;
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    return args;
  }
  return {};
}

}  // namespace

// The README's line run as given, "games" being the folder of the real
// images: a listing of every BASIC program of the manifest, each what its
// single run with the same options lists.
TEST(BatchRealImages, TheReadmesBatchLineListsEveryBasicProgram) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  std::vector<std::string> args = ReadmeBatchLine();
  ASSERT_GE(args.size(), 4u) << "no batch line in the README";
  ASSERT_EQ(args[0], "listomat");
  ASSERT_EQ(args.back(), "games");
  const std::string out = args[args.size() - 2];
  ScratchDir dir;
  char real[PATH_MAX];
  ASSERT_TRUE(realpath((kImages + "/files").c_str(), real));
  ASSERT_EQ(symlink(real, "games"), 0);
  args.erase(args.begin());
  ToolResult r = RunTool(args);
  EXPECT_EQ(r.status, 0);
  std::vector<IndexRow> rows;
  std::string problem;
  ASSERT_TRUE(ReadIndexRows(dir.Read(out + "/index.tsv"), &rows, &problem)) << problem;
  std::set<std::pair<std::string, std::string>> listed;
  for (const IndexRow& row : rows) listed.insert({row.source, row.inner});
  for (const auto& image : manifest.images) {
    for (const AtrRow& row : image.second) {
      if (row.isBasic == "yes") {
        EXPECT_TRUE(listed.count({"games/" + image.first, row.SlashedPath()})) << row.innerPath;
      }
    }
  }
  // The options between -batch and the folder are the single run's.
  EXPECT_EQ(SingleRunDifferences(dir, out, std::vector<std::string>(args.begin() + 1, args.end() - 2)), "");
}
