// The index of a batch, index.tsv in the output folder: a header line,
// then one row a program and one for each input that gave none, in the
// order of the inputs, tab-separated, one line each:
//
//   source     the input file: a program, or the disk image it lies in
//   inner      the program's path inside the image; empty for a file
//   dialect    the dialect it was listed in; empty where none was used
//   bytes      the program's length, or the file's for a row of no program
//   lines      program lines listed whole (not the immediate-mode line)
//   state      see BatchState
//   message    the first damage, why it was refused, skipped or not read
//   listing    its listing's path under the output folder
//
// A field never holds a tab or a line end: a control character (which a
// host's file name may hold) is written "?", as the directory view writes
// what it cannot show.
#pragma once

#include <cstdint>
#include <string>

enum class BatchState {
  kIntact,      // listed, nothing damaged or unknown met
  kDamaged,     // listed with damage reported, or read from a broken chain
  kRefused,     // a header that does not add up (without -salvage); its listing as a single run leaves it
  kOther,       // a file that is neither a BASIC program nor a disk image
  kEmpty,       // a disk image without a BASIC program, or without a directory
  kSkipped,     // a link, a device, the output folder, or a file of an image not looked into
  kUnreadable,  // an input, a folder or an image that could not be read
  kUnwritten,   // a listing that could not be written
};
const char* BatchStateName(BatchState state);

struct BatchRow {
  std::string source;
  std::string inner;
  std::string dialect;
  int64_t bytes = -1;  // -1: empty field
  int64_t lines = -1;
  BatchState state = BatchState::kOther;
  std::string message;
  std::string listing;
  // What the batch says of it on standard error, when anything.
  std::string report;
  // False for a note that is no row: only its report, or the input file
  // that is read from here on, shown as progress in its place.
  bool indexed = true;
  std::string reading;
};

// The header line and a row, each ended by a line feed.
std::string IndexHeader();
std::string IndexLine(const BatchRow& row);
