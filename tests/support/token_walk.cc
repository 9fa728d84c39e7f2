#include "support/token_walk.h"

#include <map>

#include "dialect/description.h"
#include "dialect/tokens.h"
#include "program/layout.h"

namespace fixture {

std::vector<Bytes> RenumberedLines(const Bytes& file, Dialect dialect) {
  std::vector<Bytes> lines;
  ProgramLayout l = LayoutOfBytes(file.data(), static_cast<int32_t>(file.size()), dialect);
  if (!LayoutAddsUp(l)) return lines;
  std::map<int, int> numbers;
  const int prefix = Describe(dialect).variablePrefix;
  for (int32_t at = l.stmtab; at + 3 <= l.stmcur;) {
    const int32_t end = at + file[static_cast<size_t>(at) + 2];
    Bytes line(file.begin() + at, file.begin() + at + 3);
    if (end > l.stmcur || end <= at + 3) return {};
    int32_t pos = at + 3;
    while (pos < end) {
      const int32_t statementEnd = at + file[static_cast<size_t>(pos)];
      if (statementEnd <= pos + 1 || statementEnd > end) return {};
      int token = file[static_cast<size_t>(pos) + 1];
      line.push_back(file[static_cast<size_t>(pos)]);
      line.push_back(static_cast<uint8_t>(token));
      pos += 2;
      if (IsTextStatement(token)) {
        line.insert(line.end(), file.begin() + pos, file.begin() + statementEnd);
        pos = statementEnd;
        continue;
      }
      if (HasExtensionByte(dialect, token)) line.push_back(file[static_cast<size_t>(pos++)]);
      while (pos < statementEnd) {
        int t = file[static_cast<size_t>(pos)];
        int32_t size = 1;
        int variable = t >= kFirstVariable ? t - kFirstVariable : -1;
        if (IsConstantToken(dialect, t)) size = 1 + kConstantBytes;
        if (t == kString) size = 2 + (pos + 1 < statementEnd ? file[static_cast<size_t>(pos) + 1] : 0);
        if (t == prefix && pos + 1 < statementEnd && file[static_cast<size_t>(pos) + 1] >= kFirstVariable) {
          size = 2;
          variable = kOneByteVariables + file[static_cast<size_t>(pos) + 1] - kFirstVariable;
        }
        if (pos + size > statementEnd) return {};
        if (variable >= 0) {
          int number = numbers.emplace(variable, static_cast<int>(numbers.size())).first->second;
          if (number >= kOneByteVariables) {
            line.push_back(static_cast<uint8_t>(prefix));
            number -= kOneByteVariables;
          }
          line.push_back(static_cast<uint8_t>(kFirstVariable + number));
        } else {
          line.insert(line.end(), file.begin() + pos, file.begin() + pos + size);
        }
        pos += size;
      }
    }
    lines.push_back(line);
    at = end;
  }
  return lines;
}

}  // namespace fixture
