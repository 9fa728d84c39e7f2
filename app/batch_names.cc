#include "app/batch_names.h"

#include <cstring>

#include "stream/host_path.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) c = Lower(c);
  return folded;
}

void AppendEscaped(std::string& out, unsigned char c) {
  const char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

bool Unsafe(unsigned char c) { return c == '%' || c < 0x20 || c == 0x7F || (c && strchr("<>:\"\\|?*", c)); }

bool IsDeviceName(const std::string& part) {
  const std::string base = Folded(part.substr(0, part.find('.')));
  if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" ||
      base == "conout$")
    return true;
  return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

std::string Joined(const std::string& at, const std::string& part) {
  return at.empty() ? part : at + "/" + part;
}

// The name itself, else with "~2", "~3" ... before the suffix.
std::string Numbered(const std::string& name, int number, const std::string& suffix) {
  return (number == 1 ? name : name + "~" + std::to_string(number)) + suffix;
}

}  // namespace

std::string SafePart(const std::string& part) {
  if (part.empty()) return "%20";
  std::string safe;
  for (size_t i = 0; i < part.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(part[i]);
    const bool last = i + 1 == part.size();
    if (Unsafe(c) || (last && (c == '.' || c == ' ')) || (i == 0 && IsDeviceName(part))) {
      AppendEscaped(safe, c);
    } else {
      safe += static_cast<char>(c);
    }
  }
  return safe;
}

std::vector<std::string> MirroredParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = HostDriveEnd(path); i <= path.size(); ++i) {
    if (i < path.size() && !HostIsSeparator(path[i])) {
      part += path[i];
      continue;
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  }
  return parts;
}

CListingPaths::CListingPaths(const std::string& suffix, const std::string& reserved) : suffix(suffix) {
  if (!reserved.empty()) taken[Folded(reserved)] = {false, reserved};
}

std::string CListingPaths::Assign(const std::vector<std::string>& folders, const std::string& name) {
  std::string at;
  for (const std::string& folder : folders) {
    const std::string safe = SafePart(folder);
    for (int number = 1;; ++number) {
      const std::string path = Joined(at, Numbered(safe, number, ""));
      const auto found = taken.emplace(Folded(path), Taken{true, path});
      // A new folder, or the folder of that name: either is this one.
      if (found.first->second.folder) {
        at = found.first->second.path;
        break;
      }
    }
  }
  const std::string safe = SafePart(name);
  for (int number = 1;; ++number) {
    const std::string path = Joined(at, Numbered(safe, number, suffix));
    if (taken.emplace(Folded(path), Taken{false, path}).second) return path;
  }
}
