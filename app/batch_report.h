// What a batch tells: the index, written row by row in the order of the
// inputs however the rows come back from the threads; its progress and its
// reports on standard error, in that same order, so that they too are the
// same whatever the threads; and the summary that ends it.
//
// Progress is a count of the input files and the one whose rows come next,
// on one line that rewrites itself on a terminal, one line each otherwise.
// A report (an input, image or folder that could not be read, a header
// refused, a listing not written) is a line of its own. The control
// characters a host's file name may hold are written "?" here, as in the
// index, so that no name reaches the terminal as a command to it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "app/batch_cleanup.h"
#include "app/batch_index.h"
#include "context/messages.h"

class CBatchReport {
 public:
  // The index is written to "index.tsv" in `outputFolder`, through a file
  // of that name with "%part" after it made by `cleanup`, until Close.
  // `terminal`: standard error is one, where progress rewrites its line.
  // `indexPath` is that file's path as messages show it; the reports go
  // through `messages`.
  CBatchReport(const std::string& outputFolder, const std::string& indexPath, CBatchCleanup& cleanup,
               bool terminal, CMessages& messages);
  ~CBatchReport();
  CBatchReport(const CBatchReport&) = delete;
  CBatchReport& operator=(const CBatchReport&) = delete;

  // False when the index could not be created (reported).
  bool Opened() const { return index != nullptr; }

  // The row of number `number`, counted from 0 with no gaps; written when
  // all those before it are.
  void Put(uint64_t number, BatchRow row);
  // Ends the index (every row put) and says how the batch went; the
  // batch's exit status: 0 when every input was read and every listing
  // and the index written.
  int Close();

 private:
  void Write(const BatchRow& row);
  void ShowProgress(const std::string& path);
  void Say(const std::string& text);
  void ClearProgress();

  std::string indexPath;
  CBatchCleanup& cleanup;
  CSafeFile file;
  FILE* index = nullptr;
  bool failed = false;
  const bool terminal;
  CMessages& messages;
  size_t shown = 0;  // length of the progress line on the terminal
  uint64_t inputsRead = 0;
  uint64_t next = 0;
  std::map<uint64_t, BatchRow> waiting;
  std::map<BatchState, uint64_t> counts;
};
