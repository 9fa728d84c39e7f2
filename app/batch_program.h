// One program of a batch, listed into its own file exactly as a single run
// of it would list it ("listomat [options] games/disk1.atr:BOO.TB out.lst"),
// through ListProgram, with its messages collected instead of printed.
//
// The listing is written to its path with "%part" after it and renamed when
// it is whole (safe_file.h), so that a batch cut short leaves no half
// listing under a listing's name; no safe spelling ends so (a "%" of a
// name is "%25"). Whatever stands at that temporary name is left alone and
// reported, and no folder under the output folder is followed as a link.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/batch_cleanup.h"
#include "app/batch_index.h"
#include "context/settings.h"
#include "stream/memfile.h"

struct BatchProgram {
  std::string source;               // what a single run names it: "FILE" or "IMAGE:PATH"
  std::unique_ptr<CMemFile> input;  // its bytes
  std::string chainDamage;          // where its chain in the image breaks, when it does
  std::string listingPath;          // on the host: the output folder and the listing's path under it
  BatchRow row;                     // source, inner, bytes and listing filled in; the rest is the listing's

  size_t Bytes() const { return input ? static_cast<size_t>(input->GetLength()) : 0; }
};

const char kPartialSuffix[] = "%part";

// Lists it with a copy of `settings` into its file under `outputFolder`,
// made through `cleanup`; the row says how that went.
BatchRow ListBatchProgram(BatchProgram& program, const RunSettings& settings, const std::string& outputFolder,
                          CBatchCleanup& cleanup);
