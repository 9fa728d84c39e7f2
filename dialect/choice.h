// The one rule by which a dialect is chosen from trials in each: the
// detector's, which decodes a program in every dialect (detect/detect.h),
// and the tokenizer's, which tokenizes a listing in every dialect
// (tokenize/tokenize.h).
#pragma once

#include "dialect/dialect.h"

// How one dialect fared.
struct DialectTrial {
  Dialect dialect;
  int problems;  // unknown tokens and damaged lines; lines that do not tokenize
  int score;     // how plausibly the tokens read (detect/judge.h); 0 where nothing is weighed
};

// Whether `a` is taken before `b`: fewer problems, then the higher score,
// then the earlier dialect of kDialectOrder (dialect/description.h). Where
// two give the same result, the earlier wins that way.
bool Prefers(const DialectTrial& a, const DialectTrial& b);
