#include "disk/lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DiskDirectory Listing(const std::vector<std::string>& paths) {
  DiskDirectory directory;
  for (const std::string& path : paths) {
    DiskFile file;
    file.path = path;
    directory.files.push_back(file);
  }
  return directory;
}

TEST(FindDiskFile, MatchesAPathAsAUserTypesIt) {
  const DiskDirectory directory = Listing({
      "LANDER.BAS",
      "LANDER.LST",
      "README",
      "README.TXT",
      "PROG.BAS",
      "TOOLS/SORT.TUR",
      "TOOLS/DEEP/X",
      "DUP.SYS",
      "DUP.SYS",
      "GAMES/SORT.BAS",
  });
  struct Case {
    const char* typed;
    DiskLookupStatus status;
    std::vector<size_t> files;  // the one found, or the candidates
  };
  const DiskLookupStatus found = DiskLookupStatus::kFound, none = DiskLookupStatus::kNotFound,
                         ambiguous = DiskLookupStatus::kAmbiguous;
  const std::vector<Case> cases = {
      {"LANDER.BAS", found, {0}},
      {"lander.bas", found, {0}},
      {"Lander.Lst", found, {1}},
      {"LANDER", ambiguous, {0, 1}},
      // A name without an extension that exists as typed wins.
      {"README", found, {2}},
      {"readme.txt", found, {3}},
      {"PROG", found, {4}},
      {"TOOLS/SORT.TUR", found, {5}},
      {"tools>sort.tur", found, {5}},
      {"TOOLS/SORT", found, {5}},
      {"TOOLS/DEEP/X", found, {6}},
      {"TOOLS>DEEP/x", found, {6}},
      // Two entries of one name.
      {"DUP.SYS", ambiguous, {7, 8}},
      {"DUP", ambiguous, {7, 8}},
      // Levels must match level for level.
      {"SORT.TUR", none, {}},
      {"SORT", none, {}},
      {"TOOLS", none, {}},
      {"TOOLS/DEEP", none, {}},
      {"DEEP/X", none, {}},
      {"LANDER.B", none, {}},
      {"LANDER.BASIC", none, {}},
      {"LAND", none, {}},
      {"LANDER.", none, {}},
      {"", none, {}},
      {"/", none, {}},
      {"NOPE.BAS", none, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const DiskLookup lookup = FindDiskFile(directory, c.typed);
    EXPECT_EQ(lookup.status, c.status);
    if (c.status == found) {
      EXPECT_EQ(lookup.index, c.files[0]);
    } else {
      EXPECT_EQ(lookup.candidates, c.files);
    }
  }
}

}  // namespace
