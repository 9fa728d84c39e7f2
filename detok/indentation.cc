#include "detok/indentation.h"

#include "dialect/tokens.h"

namespace {

const int kIf = 0x07, kFor = 0x08, kNext = 0x09;
const int kRepeat = 0x3C, kUntil = 0x3D, kWhile = 0x3E, kWend = 0x3F, kElse = 0x40, kEndif = 0x41;
const int kDo = 0x45, kLoop = 0x46, kProc = 0x4F, kEndproc = 0x51;
const int kThen = 0x1B;
const int kStep = 2;
const int kLimit = 128;  // the level stays below this: 126 blanks at most

bool Opens(int token) {
  return token == kFor || token == kRepeat || token == kWhile || token == kDo || token == kProc;
}

bool Closes(int token) {
  return token == kNext || token == kUntil || token == kWend || token == kLoop || token == kEndproc ||
         token == kEndif;
}

}  // namespace

int CBlockIndent::LineIndent(int firstToken) const {
  if (!Closes(firstToken) && firstToken != kElse) return level;
  return level >= kStep ? level - kStep : 0;
}

void CBlockIndent::BeginStatement(int token) {
  statement = token;
  inCondition = token == kIf;
  then = false;
}

void CBlockIndent::Operand(int token) {
  if (!inCondition) return;
  if (token == kThen) then = true;
  if (token == kThen || token == kColon || token == kEndOfLine) inCondition = false;
}

void CBlockIndent::EndStatement() {
  if (Opens(statement) || (statement == kIf && !then)) {
    if (level + kStep < kLimit) level += kStep;
  } else if (Closes(statement)) {
    if (level >= kStep) level -= kStep;
  }
  statement = -1;
  inCondition = false;
}
