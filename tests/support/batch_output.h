// What a batch run left in its output folder, read back for tests: every
// file with its bytes, the rows of its index, and whether each listing is
// the one the single run of its program writes.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fixture {

class ScratchDir;

// Every regular file under a folder (links not followed), by its path
// there, with its bytes.
std::map<std::string, std::string> FolderTree(const std::string& root);

struct IndexRow {
  std::string source, inner, dialect, bytes, lines, state, message, listing;
};
// The rows of an index.tsv after its header; false (with what is wrong in
// `problem`) when a line does not have the eight fields.
bool ReadIndexRows(const std::string& text, std::vector<IndexRow>* rows, std::string* problem);

// "" when every listing the index of `out` names holds the bytes of the
// listing file of its single run ("listomat -auto OPTIONS SOURCE out.lst",
// run in the scratch folder); otherwise the sources whose listings differ.
std::string SingleRunDifferences(const ScratchDir& dir, const std::string& out,
                                 const std::vector<std::string>& options);

}  // namespace fixture
