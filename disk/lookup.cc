#include "disk/lookup.h"

#include <cctype>

namespace {

std::vector<std::string> Levels(const std::string& path) {
  std::vector<std::string> levels(1);
  for (char c : path) {
    if (c == '/' || c == '\\' || c == '>') {
      levels.emplace_back();
    } else {
      levels.back() += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
  }
  return levels;
}

enum Match { kNone, kLoose, kExact };

// How one typed level matches an entry, all upper-cased: as its spelling,
// or more loosely as its unnumbered name, or as that name without its
// extension.
Match MatchLevel(const std::string& typed, const std::string& spelled, const std::string& plain) {
  if (typed == spelled) return kExact;
  if (typed == plain) return kLoose;
  if (typed.find('.') != std::string::npos) return kNone;
  if (plain.size() > typed.size() && plain.compare(0, typed.size(), typed) == 0 && plain[typed.size()] == '.')
    return kLoose;
  return kNone;
}

Match MatchPath(const std::vector<std::string>& typed, const DiskFile& file) {
  const std::vector<std::string> spelled = Levels(file.path);
  const std::vector<std::string> plain = Levels(file.plainPath);
  if (typed.size() != spelled.size() || plain.size() != spelled.size()) return kNone;
  Match path = kExact;
  for (size_t i = 0; i < typed.size(); ++i) {
    Match level = MatchLevel(typed[i], spelled[i], plain[i]);
    if (level == kNone) return kNone;
    if (level == kLoose) path = kLoose;
  }
  return path;
}

}  // namespace

DiskLookup FindDiskFile(const DiskDirectory& directory, const std::string& path) {
  const std::vector<std::string> typed = Levels(path);
  std::vector<size_t> exact;
  std::vector<size_t> loose;
  for (size_t i = 0; i < directory.files.size(); ++i) {
    Match match = MatchPath(typed, directory.files[i]);
    if (match == kExact) exact.push_back(i);
    if (match == kLoose) loose.push_back(i);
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
