#include "detect/detect.h"

#include <climits>

#include "context/listing.h"
#include "context/settings.h"
#include "detect/judge.h"
#include "detok/dialects.h"
#include "detok/input.h"
#include "detok/lines.h"

namespace {

const Dialect kPreference[] = {AtariBasic, TurboBasic, BasicXL, BasicXE};
const int kLineHeader = 3;

struct Verdict {
  bool complete = false;  // false: stopped once past the bound
  int problems = 0;
  int score = 0;
};

struct Program {
  CGenFile& stream;
  const LineRange* ranges;
  int rangeCount;
  int32_t cutAt;
};

// Moves to the line after the one at lineStart, by its length byte; false
// when that cannot lead on.
bool SkipLine(CGenFile& stream, int32_t lineStart) {
  stream.Seek(lineStart + 2, 0);
  int length = 0;
  if (!ReadInputByte(stream, length) || length < kLineHeader) return false;
  stream.Seek(lineStart + length, 0);
  return true;
}

// Decodes every range in one dialect, walking the lines as ListLines does,
// and stops as soon as more than `bound` problems were met.
Verdict Judge(const Program& p, Dialect dialect, int bound) {
  RunSettings& settings = Settings();
  settings.dialect = dialect;
  SelectDialectTables(dialect);
  CDialectJudge judge(dialect);
  settings.observer = &judge;
  Verdict verdict;
  for (int i = 0; i < p.rangeCount; ++i) {
    const LineRange& range = p.ranges[i];
    p.stream.Seek(range.from, 0);
    while (p.stream.GetPosition() < range.to) {
      int32_t lineStart = p.stream.GetPosition();
      if (!DecodeLine(p.stream, range.to)) {
        bool cut = p.cutAt >= 0 && p.stream.GetPosition() >= p.cutAt;
        judge.LineStopped(!cut);
        if (cut || !SkipLine(p.stream, lineStart)) break;
      }
      if (judge.Problems() > bound) {
        settings.observer = nullptr;
        return verdict;
      }
    }
  }
  judge.Finish();
  settings.observer = nullptr;
  verdict.complete = true;
  verdict.problems = judge.Problems();
  verdict.score = judge.Score();
  return verdict;
}

Dialect Choose(const Program& p) {
  if (Judge(p, AtariBasic, 0).complete) return AtariBasic;

  // Which of the others decode cleanly, and how plausibly.
  bool found = false;
  Dialect best = AtariBasic;
  int bestScore = 0;
  for (Dialect dialect : kPreference) {
    if (dialect == AtariBasic) continue;
    Verdict v = Judge(p, dialect, 0);
    if (v.complete && (!found || v.score > bestScore)) {
      found = true;
      best = dialect;
      bestScore = v.score;
    }
  }
  if (found) return best;

  // None does: the fewest problems; a pass stops once it has more than the
  // best so far.
  Verdict bestVerdict;
  for (Dialect dialect : kPreference) {
    Verdict v = Judge(p, dialect, bestVerdict.complete ? bestVerdict.problems : INT_MAX);
    if (!v.complete) continue;
    if (!bestVerdict.complete || v.problems < bestVerdict.problems ||
        (v.problems == bestVerdict.problems && v.score > bestVerdict.score)) {
      bestVerdict = v;
      best = dialect;
    }
  }
  return best;
}

}  // namespace

Dialect DetectDialect(CGenFile& stream, const LineRange* ranges, int rangeCount, int32_t cutAt) {
  // Static, so that its unused buffer takes no room on the stack.
  static CListing discard(nullptr, false, "nowhere");
  RunSettings saved = Settings();
  Settings().output = &discard;
  Settings().quiet = true;
  Dialect chosen = Choose(Program{stream, ranges, rangeCount, cutAt});
  Settings() = saved;
  return chosen;
}
