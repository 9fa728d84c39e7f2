// The paths of a batch's listings: each part spelled safe, an input's path
// kept inside the output folder, and no two programs on one path.
#include "app/batch_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SafePart, SpellsEveryPartSoThatItStaysOnePartOnEverySystem) {
  const std::pair<std::string, std::string> cases[] = {
      {"BOO.TB", "BOO.TB"},
      {"héllo wörld.bas", "héllo wörld.bas"},  // blanks inside and UTF-8 stay
      {".profile", ".profile"},
      {"", "%20"},  // an entry of blanks
      {".", "%2E"},
      {"..", ".%2E"},
      {"...", "..%2E"},
      {"A.", "A%2E"},
      {"A ", "A%20"},
      {"100%", "100%25"},
      {"%2E", "%252E"},  // a "%" of the source never reads as one made here
      {"A:B", "A%3AB"},
      {"A\\B", "A%5CB"},
      {"WHY?", "WHY%3F"},
      {"*.*", "%2A.%2A"},
      {"<>|\"", "%3C%3E%7C%22"},
      {"tab\there\x01", "tab%09here%01"},
      {"del\x7F", "del%7F"},
      {"CON", "%43ON"},
      {"con.bas", "%63on.bas"},
      {"Aux.Txt", "%41ux.Txt"},
      {"NUL", "%4EUL"},
      {"prn.", "%70rn%2E"},
      {"COM1.BAS", "%43OM1.BAS"},
      {"COM0", "%43OM0"},
      {"lpt9.x.y", "%6Cpt9.x.y"},
      {"CONIN$", "%43ONIN$"},
      {"conout$.lst", "%63onout$.lst"},
      {"COM10", "COM10"},
      {"CONSOLE", "CONSOLE"},
      {"COMX", "COMX"},
      {"XCON", "XCON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(SafePart(c.first), c.second);
  }
}

TEST(MirroredParts, DropsRootDriveAndDotsSoThatNothingLeavesTheFolder) {
  using Parts = std::vector<std::string>;
  const std::pair<std::string, Parts> cases[] = {
      {"games/disk1.atr", {"games", "disk1.atr"}},
      {"./games//disk1.atr", {"games", "disk1.atr"}},
      {"games/", {"games"}},
      {"../x/a.bas", {"..", "x", "a.bas"}},
      {"a/./../b", {"a", "..", "b"}},
      {".", {}},
      {"", {}},
#ifdef _WIN32
      {"C:\\games\\x.atr", {"games", "x.atr"}},
      {"\\\\?\\C:\\x.atr", {"x.atr"}},
      {"a\\b/c", {"a", "b", "c"}},
#else
      {"C:\\games\\x.atr", {"C:\\games\\x.atr"}},
      {"a\\b/c", {"a\\b", "c"}},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(MirroredParts(c.first), c.second);
  }
}

TEST(CListingPaths, MirrorsTheSourceAndGivesNoPathTwice) {
  CListingPaths paths;
  struct Step {
    std::vector<std::string> folders;
    std::string name;
    std::string path;
  };
  const Step steps[] = {
      {{"games", "disk1.atr"}, "BOO.TB", "games/disk1.atr/BOO.TB.lst"},
      // The same name again (two entries of one name), or in another case.
      {{"games", "disk1.atr"}, "BOO.TB", "games/disk1.atr/BOO.TB~2.lst"},
      {{"games", "disk1.atr"}, "boo.tb", "games/disk1.atr/boo.tb~3.lst"},
      {{"games", "disk1.atr"}, "BOO.TB~2", "games/disk1.atr/BOO.TB~2~2.lst"},
      // A folder of another case is the same folder, spelled as first met.
      {{"GAMES", "DISK1.ATR"}, "X", "games/disk1.atr/X.lst"},
      {{"games"}, "a.bas", "games/a.bas.lst"},
      // A folder where a listing is: the folder moves aside, and stays there.
      {{"games", "a.bas.lst"}, "P", "games/a.bas.lst~2/P.lst"},
      {{"games", "a.bas.lst"}, "Q", "games/a.bas.lst~2/Q.lst"},
      // A listing where a folder is.
      {{}, "games", "games.lst"},
      {{"x", "y.lst"}, "z", "x/y.lst/z.lst"},
      {{"x"}, "y", "x/y~2.lst"},
      // The index keeps its name; the parts are spelled safe first.
      {{}, "index.tsv", "index.tsv.lst"},
      {{"index.tsv"}, "P", "index.tsv~2/P.lst"},
      {{"..", "x"}, "a.bas", ".%2E/x/a.bas.lst"},
      {{"d.atr"}, "CON", "d.atr/%43ON.lst"},
      {{"d.atr"}, "%43ON", "d.atr/%2543ON.lst"},
      {{"d.atr", ""}, "", "d.atr/%20/%20.lst"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.path);
    EXPECT_EQ(paths.Assign(step.folders, step.name), step.path);
  }
}

}  // namespace
