#include "detok/indentation.h"

#include "dialect/tokens.h"
#include "program/lines.h"

namespace {

const int kLevelStep = 2;
const int kLimit = 128;  // the level stays below this: 126 blanks at most

}  // namespace

Block CBlockIndent::BlockOf(int token) const {
  const TokenRow* row = description ? StatementRow(*description, token) : nullptr;
  return row ? row->block : Block::kNone;
}

bool CBlockIndent::LineOpens(const uint8_t* line, int32_t size) const {
  if (size > line[2]) size = line[2];
  for (int32_t at = kLineHeader; at + 1 < size;) {
    const int32_t end = line[at];
    // A statement that does not fit is damage, which the walk reports.
    if (end <= at + 1 || end > size) return false;
    const int token = line[at + 1];
    const Block statement = BlockOf(token);
    if (statement == Block::kOpens) return true;
    if (IsTextStatement(token)) return false;
    if (statement == Block::kIf && description->blockIf) {
      // The condition's tokens, each constant one whole.
      int32_t i = at + 2;
      for (; i < end; ++i) {
        const int t = line[i];
        if (t == kThen || t == kColon || t == kEndOfLine) break;
        if (IsConstantToken(description->dialect, t)) {
          i += kConstantBytes;
        } else if (t == kString && i + 1 < end) {
          i += 1 + line[i + 1];
        } else if (t == description->variablePrefix) {
          ++i;
        }
      }
      if (i >= end || line[i] != kThen) return true;
    }
    at = end;
  }
  return false;
}

void CBlockIndent::BeginLine(const uint8_t* line, int32_t size) {
  opens = description && description->listIndent == ListIndent::kWholeBlocks && LineOpens(line, size);
}

int CBlockIndent::LineIndent(int firstToken) const {
  if (description && description->listIndent == ListIndent::kWholeBlocks) {
    return opens && level + kLevelStep < kLimit ? level + kLevelStep : level;
  }
  Block first = BlockOf(firstToken);
  if (first != Block::kCloses && first != Block::kElse) return level;
  return level >= kLevelStep ? level - kLevelStep : 0;
}

void CBlockIndent::BeginStatement(int token) {
  block = BlockOf(token);
  inCondition = block == Block::kIf;
  then = false;
}

void CBlockIndent::Operand(int token) {
  if (!inCondition) return;
  if (token == kThen) then = true;
  if (token == kThen || token == kColon || token == kEndOfLine) inCondition = false;
}

void CBlockIndent::EndStatement() {
  if (block == Block::kOpens || (block == Block::kIf && !then && description->blockIf)) {
    if (level + kLevelStep < kLimit) level += kLevelStep;
  } else if (block == Block::kCloses) {
    if (level >= kLevelStep) level -= kLevelStep;
  }
  block = Block::kNone;
  inCondition = false;
}
