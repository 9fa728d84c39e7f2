// The real disk images of ../shared/atr through the whole tool: every file
// listed through IMAGE:PATH exactly as its bytes are as a loose file, and
// every image's directory view. The images are linked into the scratch
// folder, never copied.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/banner.h"
#include "disk/directory.h"
#include "disk/lookup.h"
#include "disk/report.h"
#include "support/atr_manifest.h"
#include "support/disk_reader.h"
#include "support/sha256.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kImages = LISTOMAT_ATR_DIR;

std::string Slashed(std::string path) {
  for (char& c : path)
    if (c == '>') c = '/';
  return path;
}

// A damaged chain of the manifest's; sharing sectors with another file
// leaves each chain whole.
bool ChainDamaged(const AtrRow& row) {
  return row.chainStatus != "ok" && row.chainStatus.rfind("shares sectors with ", 0) != 0;
}

void LinkImage(const ScratchDir& dir, const std::string& name) {
  char real[PATH_MAX];
  ASSERT_TRUE(realpath((kImages + "/files/" + name).c_str(), real));
  ASSERT_EQ(symlink(real, (dir.Path() + "/" + name).c_str()), 0);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(AtrImages, EveryFileListsThroughItsPathAsItsBytesDo) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  ScratchDir dir;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    LinkImage(dir, name);
    ReadBack image(ReadWholeFile(kImages + "/files/" + name), name);
    for (const AtrRow& row : rows) {
      if (row.innerPath == "-") continue;
      SCOPED_TRACE(row.innerPath);
      const DiskLookup lookup = FindDiskFile(image.directory, row.innerPath);
      ASSERT_EQ(lookup.status, DiskLookupStatus::kFound);
      const DiskFile& file = image.directory.files[lookup.index];
      // The loose file holds the bytes the manifest names, so the
      // comparison rests on them and not on the reader under test.
      const Bytes bytes = image.Read(file);
      ASSERT_EQ(Sha256Hex(bytes), row.sha256);
      dir.Write("loose.bin", bytes);
      const std::string source = name + ":" + row.innerPath;
      const std::string report = ChainDamaged(row) ? file.path + ": " + DescribeChainDamage(file) + "\n" : "";
      const std::vector<std::string> dialect = row.dialect == "turbo" ? std::vector<std::string>{"-tbs"}
                                               : row.dialect == "bxl" ? std::vector<std::string>{"-bxl"}
                                               : row.dialect == "bxe" ? std::vector<std::string>{"-bxe"}
                                                                      : std::vector<std::string>{};
      // -auto after the dialect option wins, and reports after the chain.
      for (const std::vector<std::string>& mode :
           {std::vector<std::string>{}, {"-short"}, {"-atari"}, {"-short", "-auto"}}) {
        SCOPED_TRACE(mode.empty() ? "full output" : mode.back());
        std::vector<std::string> args = dialect;
        args.insert(args.end(), mode.begin(), mode.end());
        std::vector<std::string> looseArgs = args, imageArgs = args;
        looseArgs.push_back("loose.bin");
        imageArgs.push_back(source);
        const ToolResult loose = RunTool(looseArgs);
        const ToolResult inImage = RunTool(imageArgs);
        EXPECT_EQ(inImage.status, loose.status);
        EXPECT_EQ(inImage.out,
                  Replaced(loose.out, "Input file: loose.bin\n", "Input file: " + source + "\n"));
        const std::string banner = mode.empty() || mode[0] == "-atari" ? kShortBanner : kLongBanner;
        EXPECT_EQ(inImage.err, banner + report + WithoutBanner(loose.err));
      }
    }
  }
}

// The dialect the view names for a program of the manifest: the one -auto
// picks, which for these programs is the manifest's own; BASIC? for a
// damaged program, whose header the run would refuse.
std::string ExpectedKind(const AtrRow& row) {
  if (row.isBasic != "yes") return "";
  if (row.state == "damaged") return "BASIC?";
  if (row.dialect == "turbo") return "Turbo Basic";
  if (row.dialect == "bxl") return "Basic XL";
  if (row.dialect == "bxe") return "Basic XE";
  return "Atari Basic";
}

// Each line: the path, the size, the dialect of a program, and a remark for
// a damaged chain or a file never closed; a boot disk has no directory.
TEST(AtrImages, TheDirectoryViewShowsEveryFile) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  ScratchDir dir;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    LinkImage(dir, name);
    const ToolResult r = RunTool({name});
    if (rows.size() == 1 && rows[0].innerPath == "-") {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, std::string(kShortBanner) + "No directory found in disk image '" + name + "'\n");
      continue;
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kShortBanner);
    std::istringstream lines(r.out);
    std::string line;
    for (const AtrRow& row : rows) {
      SCOPED_TRACE(row.innerPath);
      ASSERT_TRUE(std::getline(lines, line));
      std::istringstream words(line);
      std::string path, size, rest;
      words >> path >> size;
      std::getline(words, rest);
      EXPECT_EQ(path, Slashed(row.innerPath));
      EXPECT_EQ(size, std::to_string(row.size));
      const std::string kind = ExpectedKind(row);
      const bool neverClosed = row.fileNote.find("never closed") != std::string::npos;
      const bool remark = ChainDamaged(row) || neverClosed;
      if (kind.empty() && rest.find("Basic") != std::string::npos) {
        // The manifest takes only a name table at 0x0100 for a program's;
        // a program saved from elsewhere in memory is named by the dialect
        // in which -auto lists it.
        const std::string shown = rest.substr(2, rest.find("Basic") + 5 - 2);
        const ToolResult listed = RunTool({"-auto", "-short", name + ":" + path});
        EXPECT_EQ(listed.status, 0) << line;
        EXPECT_NE(listed.err.find("Dialect: " + shown + " (detected)\n"), std::string::npos) << line;
      } else if (kind.empty() && rest.substr(0, 8) == "  BASIC?") {
        // ... or BASIC? where the lister refuses its header.
        const ToolResult listed = RunTool({"-short", name + ":" + path});
        EXPECT_EQ(listed.status, 1) << line;
        EXPECT_NE(listed.err.find("File Length Incorrect!\n"), std::string::npos) << line;
      } else if (kind.empty()) {
        EXPECT_EQ(rest.empty(), !remark) << line;
      } else {
        EXPECT_EQ(rest.substr(0, 2 + kind.size()), "  " + kind) << line;
        EXPECT_EQ(rest.size() > 2 + kind.size(), remark) << line;
      }
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
}
