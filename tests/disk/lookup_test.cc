#include "disk/lookup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Files of these spellings; their names are the spellings without the
// places ("~2").
DiskDirectory Listing(const std::vector<std::string>& paths) {
  DiskDirectory directory;
  for (const std::string& path : paths) {
    DiskFile file;
    file.path = path;
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i] != '~') {
        file.plainPath += path[i];
        continue;
      }
      while (i + 1 < path.size() && isdigit(static_cast<unsigned char>(path[i + 1]))) ++i;
    }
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
      "DUP.SYS~1",
      "DUP.SYS~2",
      "GAMES/SORT.BAS",
      "~1",
      "~2",
      "DISK~1/X",
      "DISK~2/X",
      "DISK~2/Y.BAS",
      "TOOLS/~1",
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
      // Two entries of one name: each by its place, neither by the name.
      {"DUP.SYS", ambiguous, {7, 8}},
      {"DUP", ambiguous, {7, 8}},
      {"DUP.SYS~1", found, {7}},
      {"dup.sys~2", found, {8}},
      {"DUP.SYS~3", none, {}},
      {"DUP~2", none, {}},
      {"DUP.SYS~", none, {}},
      // Entries without a name, and directories of one name.
      {"~1", found, {10}},
      {"~2", found, {11}},
      {"~3", none, {}},
      {"DISK/X", ambiguous, {12, 13}},
      {"DISK~1/X", found, {12}},
      {"Disk~2>x", found, {13}},
      {"DISK/Y.BAS", found, {14}},
      {"DISK/Y", found, {14}},
      {"DISK~2/Y", found, {14}},
      {"DISK~1/Y", none, {}},
      {"TOOLS/~1", found, {15}},
      {"TOOLS/", found, {15}},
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
      // The nameless entries' name (the tool takes an empty path for the
      // directory instead).
      {"", ambiguous, {10, 11}},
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
