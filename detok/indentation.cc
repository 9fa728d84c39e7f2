#include "detok/indentation.h"

#include "dialect/tokens.h"

namespace {

const int kLevelStep = 2;
const int kLimit = 128;  // the level stays below this: 126 blanks at most

}  // namespace

Block CBlockIndent::BlockOf(int token) const {
  const TokenRow* row = description ? StatementRow(*description, token) : nullptr;
  return row ? row->block : Block::kNone;
}

int CBlockIndent::LineIndent(int firstToken) const {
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
