/*
 * Reads back what a batch run wrote and holds it against single runs. SingleRunDifferences takes
 * the rows of index.tsv from ReadIndexRows, runs the tool once more for each row that has a
 * listing, and compares the two listings. FolderTree stands apart and captures a whole folder as
 * relative paths with their contents.
 */
#include "support/batch_output.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/tab_fields.h"
#include "support/tool_runner.h"

namespace fixture {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::map<std::string, std::string> FolderTree(const std::string& root) {
  std::map<std::string, std::string> files;
  std::error_code error;
  // With the error code, a root that cannot be opened yields the end iterator and so an empty map
  // instead of an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // `is_regular_file` follows links, so links have to be ruled out separately.
    if (it->is_symlink() || !it->is_regular_file()) continue;
    files[std::filesystem::relative(it->path(), root).string()] = ReadFile(it->path().string());
  }
  return files;
}

bool ReadIndexRows(const std::string& text, std::vector<IndexRow>* rows, std::string* problem) {
  size_t from = text.find('\n');
  if (from == std::string::npos) {
    *problem = "no header line";
    return false;
  }
  // `from` sits on the newline before the row and is stepped past it here. A last line without a
  // newline is not read.
  for (size_t end; (end = text.find('\n', ++from)) != std::string::npos; from = end) {
    const std::string line = text.substr(from, end - from);
    std::vector<std::string> fields = TabFields(line);
    // TabFields keeps no empty field after the last tab: a row without a listing.
    if (fields.size() == 7 && !line.empty() && line.back() == '\t') fields.push_back("");
    if (fields.size() != 8) {
      *problem = "not eight fields: " + line;
      return false;
    }
    rows->push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]});
  }
  return true;
}

std::string SingleRunDifferences(const ScratchDir& dir, const std::string& out,
                                 const std::vector<std::string>& options) {
  std::vector<IndexRow> rows;
  std::string problem;
  if (!ReadIndexRows(dir.Read(out + "/index.tsv"), &rows, &problem)) return problem;
  std::string differences;
  for (const IndexRow& row : rows) {
    if (row.listing.empty()) continue;
    // A file inside an image is named as IMAGE:PATH, a plain file by its source alone.
    const std::string source = row.inner.empty() ? row.source : row.source + ":" + row.inner;
    std::vector<std::string> args = {"-auto"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(source);
    args.push_back("out.lst");
    const Observed single = RunToolIntoListing(args, dir);
    if (dir.Read(out + "/" + row.listing) != single.listing) differences += source + "; ";
  }
  return differences;
}

}  // namespace fixture
