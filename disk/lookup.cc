#include "disk/lookup.h"

#include <cctype>

namespace {

std::vector<std::string> Levels(const std::string& path) {
  std::vector<std::string> levels(1);
  for (char c : path) {
    if (c == '/' || c == '>') {
      levels.emplace_back();
    } else {
      levels.back() += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
  }
  return levels;
}

enum Match { kNone, kWithoutExtension, kExact };

// How one typed level matches a name on the disk (both upper-cased).
Match MatchLevel(const std::string& typed, const std::string& name) {
  if (typed == name) return kExact;
  if (typed.find('.') != std::string::npos) return kNone;
  if (name.size() > typed.size() && name.compare(0, typed.size(), typed) == 0 && name[typed.size()] == '.')
    return kWithoutExtension;
  return kNone;
}

Match MatchPath(const std::vector<std::string>& typed, const std::vector<std::string>& name) {
  if (typed.size() != name.size()) return kNone;
  Match path = kExact;
  for (size_t i = 0; i < typed.size(); ++i) {
    Match level = MatchLevel(typed[i], name[i]);
    if (level == kNone) return kNone;
    if (level == kWithoutExtension) path = kWithoutExtension;
  }
  return path;
}

}  // namespace

DiskLookup FindDiskFile(const DiskDirectory& directory, const std::string& path) {
  const std::vector<std::string> typed = Levels(path);
  std::vector<size_t> exact;
  std::vector<size_t> loose;
  for (size_t i = 0; i < directory.files.size(); ++i) {
    Match match = MatchPath(typed, Levels(directory.files[i].path));
    if (match == kExact) exact.push_back(i);
    if (match == kWithoutExtension) loose.push_back(i);
  }
  DiskLookup lookup;
  const std::vector<size_t>& found = exact.empty() ? loose : exact;
  if (found.size() == 1) {
    lookup.status = DiskLookupStatus::kFound;
    lookup.index = found[0];
  } else if (found.size() > 1) {
    lookup.status = DiskLookupStatus::kAmbiguous;
    lookup.candidates = found;
  }
  return lookup;
}
