#include "app/batch_report.h"

#include "app/batch_program.h"
#include "stream/host_file.h"

CBatchReport::CBatchReport(const std::string& path, bool terminal)
    : indexPath(path), partialPath(path + kPartialSuffix), terminal(terminal) {
  index = HostCreateStream(partialPath.c_str());
  if (!index) {
    Say("Can't write output file '" + indexPath + "'\n");
    return;
  }
  const std::string header = IndexHeader();
  if (fwrite(header.data(), 1, header.size(), index) != header.size()) failed = true;
}

CBatchReport::~CBatchReport() {
  if (index) fclose(index);
}

void CBatchReport::ClearProgress() {
  if (!shown) return;
  fprintf(stderr, "\r%*s\r", static_cast<int>(shown), "");
  shown = 0;
}

void CBatchReport::Say(const std::string& text) {
  ClearProgress();
  fputs(text.c_str(), stderr);
}

void CBatchReport::ShowProgress(const std::string& path) {
  ++inputsRead;
  const std::string line = std::to_string(inputsRead) + " " + path;
  if (!terminal) {
    fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  // Blanks over what the last one left.
  const size_t blanks = shown > line.size() ? shown - line.size() : 0;
  fprintf(stderr, "\r%s%*s", line.c_str(), static_cast<int>(blanks), "");
  if (blanks) fprintf(stderr, "\r%s", line.c_str());
  shown = line.size();
}

void CBatchReport::Put(uint64_t number, BatchRow row) {
  waiting.emplace(number, std::move(row));
  for (auto found = waiting.find(next); found != waiting.end(); found = waiting.find(next)) {
    Write(found->second);
    waiting.erase(found);
    ++next;
  }
}

void CBatchReport::Write(const BatchRow& row) {
  if (!row.reading.empty()) ShowProgress(row.reading);
  if (!row.report.empty()) Say(row.report);
  if (!row.indexed) return;
  ++counts[row.state];
  if (!index) return;
  const std::string line = IndexLine(row);
  if (fwrite(line.data(), 1, line.size(), index) != line.size()) failed = true;
}

int CBatchReport::Close() {
  bool written = index && !failed;
  if (index) {
    if (fclose(index) != 0) written = false;
    index = nullptr;
    if (written) written = HostReplaceFile(partialPath.c_str(), indexPath.c_str());
    if (!written) {
      HostRemoveFile(partialPath.c_str());
      Say("Can't write output file '" + indexPath + "'\n");
    }
  }
  auto count = [&](BatchState state) { return static_cast<unsigned long long>(counts[state]); };
  char summary[256];
  snprintf(summary, sizeof summary,
           "Batch: %llu programs listed (%llu intact, %llu damaged); refused %llu, other %llu, empty %llu, "
           "skipped %llu, unreadable %llu, unwritten %llu\n",
           count(BatchState::kIntact) + count(BatchState::kDamaged), count(BatchState::kIntact),
           count(BatchState::kDamaged), count(BatchState::kRefused), count(BatchState::kOther),
           count(BatchState::kEmpty), count(BatchState::kSkipped), count(BatchState::kUnreadable),
           count(BatchState::kUnwritten));
  Say(summary);
  const bool read = count(BatchState::kUnreadable) == 0 && count(BatchState::kUnwritten) == 0;
  return read && written ? 0 : 1;
}
