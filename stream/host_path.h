// Where a path's drive ends, for the splitting of "IMAGE:PATH": on Windows
// "C:\games\disk.atr:PROG.BAS" holds the drive's ":" before the one that
// splits it, and the drive's must not split it. And what separates the
// folders of a path.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// After "C:" at the start of a Windows path, and after "\\?\C:" or
// "\\.\C:", where such a path names a drive; 0 where it names none.
size_t WindowsDriveEnd(const std::string& path);

// WindowsDriveEnd on Windows; 0 on systems without drives, where a ":"
// anywhere may split.
size_t HostDriveEnd(const std::string& path);

// "/", and on Windows also a backslash.
bool HostIsSeparator(char c);

// The parts of a path joined by "/", empty ones left out ("a//b/" is a, b).
std::vector<std::string> SlashedParts(const std::string& path);
