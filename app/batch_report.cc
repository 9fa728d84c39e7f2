#include "app/batch_report.h"

#include "app/batch_program.h"

CBatchReport::CBatchReport(const std::string& outputFolder, const std::string& indexPath,
                           CBatchCleanup& cleanup, bool terminal, CMessages& messages)
    : indexPath(indexPath), cleanup(cleanup), terminal(terminal), messages(messages) {
  if (!cleanup.Create(file, outputFolder, "index.tsv", kPartialSuffix)) {
    Say("Can't write output file '" + indexPath + "': " + file.Why() + "\n");
    return;
  }
  index = file.Stream();
  const std::string header = IndexHeader();
  if (fwrite(header.data(), 1, header.size(), index) != header.size()) failed = true;
}

CBatchReport::~CBatchReport() {
  if (index) cleanup.Discard(file);
}

void CBatchReport::ClearProgress() {
  if (!shown) return;
  fprintf(stderr, "\r%*s\r", static_cast<int>(shown), "");
  shown = 0;
}

void CBatchReport::Say(const std::string& text) {
  ClearProgress();
  messages.Report("%s", text.c_str());
}

void CBatchReport::ShowProgress(const std::string& path) {
  ++inputsRead;
  const std::string line = std::to_string(inputsRead) + " " + ShownOnTerminal(path);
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
    index = nullptr;
    if (written) {
      written = cleanup.Commit(file);
    } else {
      cleanup.Discard(file);
    }
    if (!written) Say("Can't write output file '" + indexPath + "'\n");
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
