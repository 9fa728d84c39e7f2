// The files of a disk image's directory: where each lies, what reading it
// gave, and where its chain breaks when it does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using DiskBytes = std::vector<uint8_t>;

enum class DiskFormat {
  kAtariDos,   // Atari DOS 2.0S, 2.0D, 2.5 and the DOSes that share their directory
  kMyDos,      // the same with subdirectories or 16-bit sector links
  kSpartaDos,  // SpartaDOS and BW-DOS: directories and files through sector maps
};

// What stops or spoils a chain. A fault that stops the chain is the one
// kept; otherwise the first one met.
enum class ChainFault {
  kNone,
  kStartOutside,      // the first sector (or sector map) is 0 or beyond the disk
  kLinkOutside,       // a sector links to one beyond the disk
  kWrongFileNumber,   // a sector of the chain belongs to another file
  kLoop,              // a sector links back to one the chain already read
  kByteCount,         // a sector counts more data bytes than it can hold; taken clamped
  kLongerThanEntry,   // more sectors than the directory entry counts
  kShorterThanEntry,  // fewer sectors than the directory entry counts
  kMapsEndEarly,      // the sector maps end before the length the entry gives
};

struct ChainDamage {
  ChainFault fault = ChainFault::kNone;
  uint32_t sector = 0;    // where the chain breaks (a data sector or a sector map)
  uint32_t found = 0;     // the link, file number, byte count, or sectors (bytes) read
  uint32_t expected = 0;  // the disk's sector count, the entry's file number,
                          // the sector's room for data, or the entry's sectors (bytes)

  bool IsSound() const { return fault == ChainFault::kNone; }
  // A fault after which nothing more of the file was read.
  bool Stops() const {
    return fault == ChainFault::kStartOutside || fault == ChainFault::kLinkOutside ||
           fault == ChainFault::kWrongFileNumber || fault == ChainFault::kLoop ||
           fault == ChainFault::kMapsEndEarly;
  }
};

// How a DOS 2 chain goes on at a sector that carries another file's number.
enum class ChainRule {
  kStrict,      // it stops there, as DOS stops
  kLinksAlone,  // -salvage: by the links alone, ignoring the numbers, as far
                // as the entry's sector count and each sector of the disk once
};

struct DiskFile {
  // Directory levels joined with "/", each level the entry's spelling (see
  // disk/spelling.h): no two files of a directory have the same path.
  std::string path;
  // The same levels as the names stand in the directory, unnumbered.
  std::string plainPath;
  uint32_t size = 0;  // bytes read through the chain, up to where it breaks
  // Sectors read through the chain, up to where it breaks: on DOS 2 its
  // data sectors, on SpartaDOS its sector maps and the data sectors they
  // name (not its holes; an empty file its first map).
  uint32_t sectors = 0;
  ChainDamage damage;
  bool neverClosed = false;  // the entry still says "open for output"
  bool locked = false;       // DOS 2 locked, SpartaDOS protected

  // Where the file lies, for reading it again.
  DiskFormat format = DiskFormat::kAtariDos;
  uint32_t start = 0;        // first data sector; on SpartaDOS the first sector map
  uint32_t length = 0;       // SpartaDOS: the entry's length in bytes
  uint16_t sectorCount = 0;  // DOS 2: the entry's sector count
  uint8_t fileNumber = 0;    // DOS 2: the entry's place in its directory, 0-63
  uint32_t directory = 0;    // DOS 2: the first sector of that directory
  uint8_t flags = 0;         // the entry's flag (status) byte
  bool wideLinks = false;    // MyDOS: 16-bit sector links, no file numbers
  ChainRule rule = ChainRule::kStrict;

  // Under kLinksAlone: whether the chain went on past the sector of another
  // file number that `damage` names, and what ended it then (kNone: its
  // last link; kLongerThanEntry: the entry's sector count reached).
  bool linksAlone = false;
  ChainDamage linksEnd;
};

// Why a directory was skipped, with everything below it, or read in part.
// The rest of the image is listed all the same.
enum class BranchFault {
  kTooDeep,       // more levels below the main directory than any disk holds
  kTooMany,       // more directories than any disk holds
  kStartOutside,  // its first sector (sector map) is 0 or beyond the disk
  kRepeated,      // it starts where a directory listed before starts: a loop
  kNoDirectory,   // DOS 2: its sectors hold entries that are mostly not files
  kUnreadable,    // SpartaDOS: its sector maps break before its first entry
  kReadInPart,    // SpartaDOS: its sector maps break; the entries before are listed
};

struct DirectoryDamage {
  std::string path;  // its spelling, as its files' paths begin; "" for the main directory
  BranchFault fault = BranchFault::kTooDeep;
  uint32_t sector = 0;       // its first sector (sector map)
  uint32_t sectorCount = 0;  // the disk's, for kStartOutside
  std::string earlier;       // kRepeated: the directory listed there ("" the main one)
  DiskFile chain;            // kUnreadable, kReadInPart: the directory read as a file
};

struct DiskDirectory {
  DiskFormat format = DiskFormat::kAtariDos;
  // Depth first in directory order: a subdirectory's files where its
  // entry stands. Subdirectories themselves are not listed.
  std::vector<DiskFile> files;
  // False when the listing stopped at its limits (more files or chain
  // steps than any real disk holds); the files listed are whole.
  bool complete = true;
  // The directories skipped or read in part, in the order met.
  std::vector<DirectoryDamage> damaged;

  // Whether a file may be on the disk that is not listed.
  bool ReadInPart() const { return !complete || !damaged.empty(); }
};
