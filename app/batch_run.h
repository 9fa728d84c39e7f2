// -batch: "listomat -batch [options] OUTDIR INPUT...". Every program of the
// inputs is listed into a file of its own under OUTDIR (made if missing),
// as a single run lists it, and OUTDIR/index.tsv names them all
// (batch_index.h). An input is a program file, a disk image (every BASIC
// program of its directory view, by the path the view shows) or a folder,
// walked in the order of its names (bytewise), links not followed.
//
// Each listing mirrors its source: "games/disk1.atr/BOO.TB.lst" for
// BOO.TB of games/disk1.atr, "games/title.bas.lst" for games/title.bas
// (batch_names.h). Without a dialect option the dialect is found as -auto
// finds it; every other option applies to every listing.
//
// The batch's thread reads one input at a time and hands its programs to
// the listing threads (-j, all cores otherwise; batch_pool.h), so that it
// holds the input it reads and a few programs, never every image at once.
// The listings and the index are the same bytes whatever the threads.
#pragma once

#include <string>
#include <vector>

#include "context/messages.h"
#include "context/settings.h"

// The exit status: 0 when every input was read and every listing and the
// index were written, 1 otherwise.
int RunBatch(const RunSettings& settings, const std::string& outputFolder,
             const std::vector<std::string>& inputs, CMessages& messages);
