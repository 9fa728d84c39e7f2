#include "detect/detect.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "context/listing.h"
#include "context/messages.h"
#include "detect/judge.h"
#include "detok/context.h"
#include "detok/lines.h"
#include "detok/token_texts.h"
#include "program/lines.h"

namespace {

struct Verdict {
  bool complete = false;  // false: stopped once past the bound
  int problems = 0;
  int score = 0;
};

// A line that a set of dialects reads alike (detect/judge.h) decodes alike
// in each of them. Each pass notes the stretches of such lines it decodes,
// by range and set, and a pass in a dialect of the set that comes to the
// start of one goes past it at once and takes its score.
struct AlikeStretch {
  int32_t from;
  int32_t to;
  int score;
};
using Stretches = std::vector<AlikeStretch>;               // by position
using RangeStretches = std::array<Stretches, kAlikeSets>;  // by the set's bit

struct Program {
  CGenFile& stream;
  CListing& discard;
  const CodeRange* ranges;
  int rangeCount;
  int32_t cutAt;
  std::vector<RangeStretches> alike;  // one a range
};

// Moves to the line after the one at lineStart, by its length byte; false
// when that cannot lead on.
bool SkipLine(CLineWalk& walk, int32_t lineStart) {
  int length = 0;
  if (!walk.LineLength(lineStart, length) || length < kLineHeader) return false;
  walk.Seek(lineStart + length);
  return true;
}

Stretches::iterator After(Stretches& stretches, int32_t position) {
  return std::upper_bound(stretches.begin(), stretches.end(), position,
                          [](int32_t p, const AlikeStretch& s) { return p < s.from; });
}

// The stretch of one of `sets` that starts at position, if any.
const AlikeStretch* StretchAt(RangeStretches& alike, int sets, int32_t position) {
  for (int set = 0; set < kAlikeSets; ++set) {
    if (!(sets & (1 << set))) continue;
    Stretches::iterator at = After(alike[set], position);
    if (at != alike[set].begin() && (at - 1)->from == position) return &*(at - 1);
  }
  return nullptr;
}

// The widest of the sets in the mask: its bit's number.
int WidestSet(int sets) {
  int set = 0;
  while (!(sets & (1 << set))) ++set;
  return set;
}

void Note(Stretches& stretches, int32_t from, int32_t to, int score) {
  Stretches::iterator at = After(stretches, from);
  if (at != stretches.begin() && (at - 1)->to == from) {
    (at - 1)->to = to;
    (at - 1)->score += score;
  } else {
    stretches.insert(at, {from, to, score});
  }
}

// Decodes every range in one dialect, walking the lines as ListLines does,
// and stops as soon as more than `bound` problems were met.
Verdict Judge(Program& p, Dialect dialect, int bound) {
  // Nothing is written, so the names of the variables are never needed.
  const CChunkedList noNames;
  std::unique_ptr<CTokenTexts> texts(new CTokenTexts(noNames, {dialect, false}, AtasciiBytes));
  CMessages quiet(nullptr, true);
  CDialectJudge judge(dialect);
  DecodeContext context{*texts, p.discard, quiet, &judge};
  CLineWalk walk(context, p.stream);
  for (int i = 0; i < p.rangeCount && judge.Problems() <= bound; ++i) {
    const CodeRange& range = p.ranges[i];
    RangeStretches& alike = p.alike[i];
    walk.Seek(range.from);
    while (walk.Position() < range.to && judge.Problems() <= bound) {
      int32_t lineStart = walk.Position();
      judge.BeginLine();
      if (const AlikeStretch* stretch = StretchAt(alike, AlikeSetsOf(dialect), lineStart)) {
        judge.Credit(stretch->score);
        walk.Seek(stretch->to);
        continue;
      }
      int problems = judge.Problems(), score = judge.Score();
      if (walk.DecodeLine(range.to)) {
        int sets = judge.LineAlike();
        if (judge.Problems() == problems && sets != 0) {
          Note(alike[WidestSet(sets)], lineStart, walk.Position(), judge.Score() - score);
        }
        continue;
      }
      bool cut = p.cutAt >= 0 && walk.Position() >= p.cutAt;
      judge.LineStopped(!cut);
      if (cut || !SkipLine(walk, lineStart)) break;
    }
  }
  Verdict verdict;
  if (judge.Problems() > bound) return verdict;
  judge.Finish();
  verdict.complete = true;
  verdict.problems = judge.Problems();
  verdict.score = judge.Score();
  return verdict;
}

Dialect Choose(Program& p) {
  // Every other dialect reads a program that the first decodes cleanly
  // alike.
  const Dialect first = kDialectOrder[0];
  if (Judge(p, first, 0).complete) return first;

  // Which of the others decode cleanly, and how plausibly.
  Dialect chosen = first;
  Verdict best;
  for (Dialect dialect : kDialectOrder) {
    if (dialect == first) continue;
    Verdict v = Judge(p, dialect, 0);
    if (v.complete && (!best.complete || v.score > best.score)) {
      chosen = dialect;
      best = v;
    }
  }
  if (best.complete) return chosen;

  // None does: the fewest problems; a pass stops once it has more than the
  // best so far.
  for (Dialect dialect : kDialectOrder) {
    Verdict v = Judge(p, dialect, best.complete ? best.problems : INT_MAX);
    if (v.complete && (!best.complete || v.problems < best.problems ||
                       (v.problems == best.problems && v.score > best.score))) {
      best = v;
      chosen = dialect;
    }
  }
  return chosen;
}

}  // namespace

Dialect DetectDialect(CGenFile& stream, const CodeRange* ranges, int rangeCount, int32_t cutAt) {
  // On the heap: its unused buffer need take no room on the stack.
  std::unique_ptr<CListing> discard(new CListing(nullptr, false, "nowhere"));
  Program program{stream,     *discard, ranges,
                  rangeCount, cutAt,    std::vector<RangeStretches>(rangeCount > 0 ? rangeCount : 0)};
  return Choose(program);
}
