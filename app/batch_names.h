// Where a batch writes each listing: a path under the output folder that
// mirrors where the program came from ("games/disk1.atr/BOO.TB.lst"), in a
// spelling every system takes, and never a path another program of the
// batch got.
//
// Safe spelling, each part of the path alone (a folder or the file name of
// the input's path, a folder or the name inside a disk image):
//   - "%", the bytes below 0x20, 0x7F and < > : " \ | ? * are written %XX
//     (two capital hex digits), so no part holds a separator, a character
//     Windows refuses or a "%" that was not made here;
//   - a last character "." or " " is written %2E or %20, so that "." and
//     ".." become "%2E" and ".%2E" and Windows keeps every name as written;
//   - a name Windows keeps for a device (CON, PRN, AUX, NUL, COM0-9, LPT0-9,
//     CONIN$, CONOUT$, in any case, with any extension) has its first
//     letter written %XX ("%43ON.BAS");
//   - an empty name (a directory entry of blanks) is "%20".
// The same on every system, so that a batch writes the same paths on each.
// An input's own path loses its drive, its root and its "." and empty
// parts ("../x/a.bas" gives the parts "..", "x", "a.bas"), so that no path
// leaves the output folder.
//
// Collisions, after the spelling, with ASCII letters alike in either case
// (as on Windows and macOS): folders of one name are one folder. A listing
// whose path a listing or a folder already has, or a folder whose path a
// listing has, takes "~2" after its name ("BOO.TB~2.lst"), else "~3", and
// so on. The first program in the batch's order keeps the plain name; the
// index names every listing's path. "index.tsv" at the top is the index's.
#pragma once

#include <map>
#include <string>
#include <vector>

std::string SafePart(const std::string& part);

// The parts of an input's path as its listings mirror it, not yet safe.
std::vector<std::string> MirroredParts(const std::string& path);

class CListingPaths {
 public:
  // Each path takes `suffix` after its name; `reserved`, when given, is
  // taken from the start (the batch's index).
  explicit CListingPaths(const std::string& suffix = ".lst", const std::string& reserved = "index.tsv");

  // The listing's path under the output folder, parts joined with "/", for
  // a program `name` in the folders `folders`, as its source names them.
  std::string Assign(const std::vector<std::string>& folders, const std::string& name);

 private:
  struct Taken {
    bool folder;
    std::string path;  // as first given
  };
  // Paths given, by their case-folded spelling.
  std::map<std::string, Taken> taken;
  std::string suffix;
};
