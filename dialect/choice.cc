#include "dialect/choice.h"

#include "dialect/description.h"

bool Prefers(const DialectTrial& a, const DialectTrial& b) {
  if (a.problems != b.problems) return a.problems < b.problems;
  if (a.score != b.score) return a.score > b.score;
  return PlaceInOrder(a.dialect) < PlaceInOrder(b.dialect);
}
