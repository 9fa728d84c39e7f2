// The directory of a disk image, as the tool shows it for an image named
// without a path: one file a line, in the image's directory order, and a
// last line with the disk's DOS and its free sectors,
//
//   LANDER.BAS  1714  14  Atari Basic
//   DOS.SYS     4625  37  locked
//   TOOLS/DUMP   900   8
//   DEMO         250   2  BASIC?  chain breaks at sector 87: file number 3, expected 2; 250 bytes read
//   DOS 2.0S: 542 free sectors
//
// the path as the command line takes it after "IMAGE:" (never with a
// blank in it, so the first word of a line is the path; "BOO.TB~2" where a
// folder holds the name more than once), the size in bytes, the sectors
// its chain takes (as far as it was read), "locked" for a locked file, for
// a tokenized BASIC program the dialect -auto picks for it (BASIC? where it
// picks none; -salvage looks into cut ones), and what is wrong with the
// file's chain.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/image_source.h"
#include "context/listing.h"
#include "context/messages.h"
#include "dialect/dialect.h"
#include "disk/directory.h"

// One file of the view, as the view and the page's description show it.
struct DirectoryRow {
  const DiskFile* file = nullptr;
  bool lookedInto = false;         // false: beyond what the disk holds, so not read
  bool basic = false;              // its header is a BASIC program's
  std::optional<Dialect> dialect;  // what -auto picks for it; none where it picks none
  std::string remarks;             // what is wrong with its chain, or its entry
};
std::vector<DirectoryRow> DirectoryRows(const ImageSource& source, bool salvage);

// The files of the view in its order, each with whether it was looked into
// and, when it was, its bytes (up to where its chain breaks) and whether
// they are a BASIC program's: what DirectoryRows makes its rows of, and
// what a batch lists.
void ForEachDirectoryFile(const ImageSource& source,
                          const std::function<void(const DiskFile& file, bool lookedInto,
                                                   const DiskBytes& bytes, bool basic)>& visit);

// The notes of the view on standard error: a note for each directory that
// was skipped or read in part, one when the directory went beyond what any
// disk holds, and one when files sharing sectors hold so much more than
// the disk that the later ones were not looked into.
void ReportDirectoryLimits(const ImageSource& source, bool lookedIntoAll, CMessages& messages);

// The view into `out`, and those notes.
void PrintDiskDirectory(const ImageSource& source, bool salvage, CListing& out, CMessages& messages);
