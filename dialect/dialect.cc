#include "dialect/dialect.h"

namespace {

const char* const kNames[] = {"Atari Basic", "Turbo Basic", "Basic XL", "Basic XE"};

}  // namespace

const char* DialectName(Dialect dialect) {
  int row = static_cast<int>(dialect);
  if (row < 0 || row > BasicXE) row = BasicXE;
  return kNames[row];
}
