#include "stream/host_path.h"

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDriveAt(const std::string& path, size_t at) {
  return path.size() >= at + 2 && IsDriveLetter(path[at]) && path[at + 1] == ':';
}

}  // namespace

size_t WindowsDriveEnd(const std::string& path) {
  if (IsDriveAt(path, 0)) return 2;
  // The prefixes of a path given to the system as it is, or as a device.
  const bool prefixed = path.compare(0, 4, "\\\\?\\") == 0 || path.compare(0, 4, "\\\\.\\") == 0;
  if (prefixed && IsDriveAt(path, 4)) return 6;
  return 0;
}

size_t HostDriveEnd(const std::string& path) {
#ifdef _WIN32
  return WindowsDriveEnd(path);
#else
  (void)path;
  return 0;
#endif
}

bool HostIsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

std::vector<std::string> SlashedParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1) {
    if (slash > from) parts.push_back(path.substr(from, slash - from));
  }
  if (from < path.size()) parts.push_back(path.substr(from));
  return parts;
}
