#include "app/batch_index.h"

namespace {

// Each field after the first follows a tab.
void Field(std::string& line, bool first, const std::string& text) {
  if (!first) line += '\t';
  for (char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
}

std::string Number(int64_t value) { return value < 0 ? "" : std::to_string(value); }

}  // namespace

const char* BatchStateName(BatchState state) {
  switch (state) {
    case BatchState::kIntact:
      return "intact";
    case BatchState::kDamaged:
      return "damaged";
    case BatchState::kRefused:
      return "refused";
    case BatchState::kOther:
      return "other";
    case BatchState::kEmpty:
      return "empty";
    case BatchState::kSkipped:
      return "skipped";
    case BatchState::kUnreadable:
      return "unreadable";
    case BatchState::kUnwritten:
      return "unwritten";
  }
  return "";
}

std::string IndexHeader() { return "source\tinner\tdialect\tbytes\tlines\tstate\tmessage\tlisting\n"; }

std::string IndexLine(const BatchRow& row) {
  const std::string fields[] = {
      row.source,  row.inner,   row.dialect, Number(row.bytes), Number(row.lines), BatchStateName(row.state),
      row.message, row.listing,
  };
  std::string line;
  for (const std::string& field : fields) Field(line, &field == fields, field);
  return line + "\n";
}
