// The real disk images of ../shared/atr through the whole tool: every file
// listed through IMAGE:PATH exactly as its bytes are as a loose file, and
// every image's directory view. The images are linked into the scratch
// folder, never copied.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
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

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

// The spelling the view shows for each row of an image, worked out from
// the manifest's paths: a name its folder holds more than once (without
// regard to case), or an empty one, gets "~" and its place among them.
std::vector<std::string> Spellings(const std::vector<AtrRow>& rows) {
  std::map<std::string, int> count, place;
  for (const AtrRow& row : rows) ++count[Upper(row.SlashedPath())];
  std::vector<std::string> spellings;
  for (const AtrRow& row : rows) {
    const std::string path = row.SlashedPath();
    const std::string key = Upper(path);
    const bool numbered = count[key] > 1 || path.empty() || path.back() == '/';
    spellings.push_back(numbered ? path + "~" + std::to_string(++place[key]) : path);
  }
  return spellings;
}

bool NeverClosedWithNoSectors(const AtrRow& row) {
  return row.fileNote.find("directory sector count 0") != std::string::npos;
}

// Where -salvage follows a chain by its links alone: a stop at a wrong file
// number, with sectors of the entry left to read.
bool Salvaged(const AtrRow& row) { return !row.salvageSize.empty() && !NeverClosedWithNoSectors(row); }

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
    const std::vector<std::string> spellings = Spellings(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
      const AtrRow& row = rows[i];
      if (row.innerPath == "-") continue;
      SCOPED_TRACE(row.innerPath);
      // Each by the spelling the view shows for it.
      const DiskLookup lookup = FindDiskFile(image.directory, spellings[i]);
      ASSERT_EQ(lookup.status, DiskLookupStatus::kFound);
      const DiskFile& file = image.directory.files[lookup.index];
      // The loose file holds the bytes the manifest names, so the
      // comparison rests on them and not on the reader under test.
      const Bytes bytes = image.Read(file);
      ASSERT_EQ(Sha256Hex(bytes), row.sha256);
      dir.Write("loose.bin", bytes);
      const std::string source = name + ":" + spellings[i];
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

// The sectors a sound chain takes: DOS fills each sector but the last (125
// or 253 bytes), and an empty file still takes one; a SpartaDOS file takes
// its data sectors and a sector map for each 62 (126) of them.
uint32_t SoundSectors(const AtrRow& row, uint32_t sectorSize) {
  if (row.format != "sparta") return std::max<uint32_t>(1, (row.size + sectorSize - 4) / (sectorSize - 3));
  const uint32_t data = (row.size + sectorSize - 1) / sectorSize;
  const uint32_t perMap = (sectorSize - 4) / 2;
  return data + std::max<uint32_t>(1, (data + perMap - 1) / perMap);
}

// The view's last line: the DOS by the manifest's format, and the free
// sectors its own count gives (sector 360's, with sector 1024's on DOS 2.5;
// the boot sector's on SpartaDOS).
std::string LastLine(const std::vector<AtrRow>& rows, const Bytes& image) {
  const AtrRow& row = rows[0];
  const uint32_t sectorSize = image[4] | (image[5] << 8);
  auto sector = [&](uint32_t n) {
    return image.data() + 16 + (sectorSize == 128 || n <= 3 ? (n - 1) * 128 : 384 + (n - 4) * 256);
  };
  auto word = [](const uint8_t* at) { return static_cast<uint32_t>(at[0] | (at[1] << 8)); };
  if (row.format == "sparta") return "SpartaDOS: " + std::to_string(word(sector(1) + 13)) + " free sectors";
  const bool dos25 = row.imageNote.find("DOS 2.5 VTOC") != std::string::npos;
  const uint32_t free = word(sector(360) + 3) + (dos25 ? word(sector(1024) + 122) : 0);
  const std::string kind = row.format == "mydos"     ? "MyDOS"
                           : row.format == "dos2-dd" ? "DOS 2.0D"
                           : dos25                   ? "DOS 2.5"
                                                     : "DOS 2.0S";
  return kind + ": " + std::to_string(free) + " free sectors";
}

// Each line: the path, the size, the sectors of a sound chain, the dialect
// of a program, and a remark for a damaged chain or a file never closed;
// then the DOS and its free sectors. A boot disk has no directory.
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
    const Bytes image = ReadWholeFile(kImages + "/files/" + name);
    const uint32_t sectorSize = image[4] | (image[5] << 8);
    std::istringstream lines(r.out);
    std::string line;
    const std::vector<std::string> spellings = Spellings(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
      const AtrRow& row = rows[i];
      SCOPED_TRACE(row.innerPath);
      ASSERT_TRUE(std::getline(lines, line));
      std::istringstream words(line);
      std::string path, size, sectors, rest;
      words >> path >> size >> sectors;
      std::getline(words, rest);
      EXPECT_EQ(path, spellings[i]);
      EXPECT_EQ(size, std::to_string(row.size));
      if (!ChainDamaged(row)) {
        EXPECT_EQ(sectors, std::to_string(SoundSectors(row, sectorSize)));
      }
      if (rest.rfind("  locked", 0) == 0) rest.erase(0, 8);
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
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, LastLine(rows, image));
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
}

// A view line without the program's kind: the path, the size and the
// remark.
std::string WithoutKind(const std::string& line) {
  for (const char* kind : {"  Atari Basic", "  Turbo Basic", "  Basic XL", "  Basic XE", "  BASIC?"}) {
    const size_t at = line.find(kind);
    if (at != std::string::npos) return line.substr(0, at) + line.substr(at + strlen(kind));
  }
  return line;
}

// With -salvage the view shows, for each chain that stopped at a wrong
// file number, what following its links gave and a remark that says so;
// every other line is as without it, but for a program's kind, which
// -salvage may find where the header does not add up.
TEST(AtrImages, TheSalvageViewNamesTheFilesItRecovers) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  ScratchDir dir;
  int recovered = 0;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    if (rows.size() == 1 && rows[0].innerPath == "-") continue;
    LinkImage(dir, name);
    const ToolResult strict = RunTool({name});
    const ToolResult salvaged = RunTool({"-salvage", name});
    EXPECT_EQ(salvaged.status, 0);
    EXPECT_EQ(salvaged.err, kShortBanner);
    std::istringstream strictLines(strict.out), salvagedLines(salvaged.out);
    for (const AtrRow& row : rows) {
      SCOPED_TRACE(row.innerPath);
      std::string before, after;
      ASSERT_TRUE(std::getline(strictLines, before));
      ASSERT_TRUE(std::getline(salvagedLines, after));
      std::istringstream words(after);
      std::string path, size;
      words >> path >> size;
      if (Salvaged(row)) {
        ++recovered;
        EXPECT_EQ(size, row.salvageSize);
        EXPECT_NE(after.find("  file number "), std::string::npos) << after;
        EXPECT_NE(after.find(": followed by its links alone"), std::string::npos) << after;
        EXPECT_NE(after.find("; " + row.salvageSize + " bytes read"), std::string::npos) << after;
      } else {
        EXPECT_EQ(WithoutKind(after), WithoutKind(before));
        EXPECT_EQ(size, std::to_string(row.size));
      }
    }
  }
  EXPECT_GT(recovered, 0);
}

// -get copies every file of an image out into a folder, each under the
// spelling the view shows (names of letters, digits, ".", "_" and "~",
// which the batch's safe spelling leaves as they are), byte for byte as
// the manifest has them, a damaged chain as far as it reads.
TEST(AtrImages, EveryFileCopiesOutAsTheManifestHasIt) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  ScratchDir dir;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    LinkImage(dir, name);
    const ToolResult r = RunTool({"-get", name, "out/" + name});
    if (rows.size() == 1 && rows[0].innerPath == "-") {
      EXPECT_EQ(r.status, 1);
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> spellings = Spellings(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].innerPath);
      ASSERT_EQ(spellings[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._~/"),
                std::string::npos);
      const std::string copied = dir.Read("out/" + name + "/" + spellings[i]);
      EXPECT_EQ(Sha256Hex(Bytes(copied.begin(), copied.end())), rows[i].sha256);
    }
  }
}

namespace {

// The README's shell line that lists every program of a folder of images.
std::string ReadmeShellLine() {
  std::ifstream readme(std::string(LISTOMAT_SOURCE_DIR) + "/README.md");
  for (std::string line; std::getline(readme, line);)
    if (line.rfind("    printf '%s\\n' *.atr", 0) == 0) return line.substr(4);
  return "";
}

}  // namespace

// Run as the README gives it, in a folder of the real images, the shell
// line writes a listing of every BASIC program of the manifest, each what
// the run it stands for lists.
TEST(AtrImages, TheReadmesShellLineListsEveryBasicProgram) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  const std::string line = ReadmeShellLine();
  ASSERT_NE(line, "") << "no shell line in the README";
  ScratchDir dir;
  for (const auto& entry : manifest.images) LinkImage(dir, entry.first);
  ASSERT_EQ(mkdir("bin", 0700), 0);
  ASSERT_EQ(symlink(LISTOMAT_TOOL, "bin/listomat"), 0);
  dir.Write("line.sh", "PATH=\"$PWD/bin:$PATH\"\n" + line + "\n");
  ASSERT_EQ(system("sh line.sh"), 0);
  int programs = 0;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    const std::vector<std::string> spellings = Spellings(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].isBasic != "yes") continue;
      ++programs;
      std::string file = name + "-" + spellings[i] + ".lst";
      for (char& c : file)
        if (c == '/') c = '_';
      SCOPED_TRACE(file);
      ASSERT_TRUE(dir.Exists(file));
      const ToolResult run = RunTool({"-short", "-auto", "-salvage", name + ":" + spellings[i]});
      EXPECT_EQ(dir.Read(file), run.out);
      EXPECT_NE(run.out, "");
    }
  }
  EXPECT_GT(programs, 0);
}
