/*
 * Counts the names of a folder without regard to case, then gives each its spelling in a second
 * pass, once all duplicates are known.
 */
#include "disk/spelling.h"

#include <cctype>
#include <map>

namespace {

std::string Folded(const std::string& name) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

std::vector<std::string> FolderSpellings(const std::vector<std::string>& names) {
  std::map<std::string, int> count;
  for (const std::string& name : names) ++count[Folded(name)];
  std::map<std::string, int> place;
  std::vector<std::string> spellings;
  spellings.reserve(names.size());
  for (const std::string& name : names) {
    const std::string key = Folded(name);
    if (count[key] == 1 && !name.empty()) {
      spellings.push_back(name);
    } else {
      // "a.b" and "A.B" share one count but keep their own case: "a.b~1", "A.B~2".
      spellings.push_back(name + kPlaceMark + std::to_string(++place[key]));
    }
  }
  return spellings;
}
