#include "detect/detect.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/listing.h"
#include "context/messages.h"
#include "detect/judge.h"
#include "detok/context.h"
#include "detok/lines.h"
#include "detok/token_texts.h"
#include "dialect/choice.h"
#include "dialect/description.h"
#include "program/lines.h"
#include "program/ranges.h"
#include "vars/tables.h"

namespace {

struct Verdict {
  bool complete = false;  // false: stopped once past the bound
  DialectTrial trial{};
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

const int kRanges = 2;  // the program's lines, the immediate-mode line

struct Program {
  CGenFile& stream;
  CListing& discard;
  const ProgramLayout& layout;
  bool salvage;
  CodeRange ranges[kRanges];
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
  for (int i = 0; i < kRanges && judge.Problems() <= bound; ++i) {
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
  verdict.trial = {dialect, judge.Problems(), judge.Score()};
  return verdict;
}

// Keeps `v` where it is taken before the best so far.
void Weigh(const Verdict& v, Verdict& best) {
  if (v.complete && (!best.complete || Prefers(v.trial, best.trial))) best = v;
}

// What a run lists for the program in `dialect` without options, and the
// messages it writes. The names are those the run reads from the tables.
using Listed = std::pair<std::string, std::string>;

Listed ListingOf(Program& p, Dialect dialect, const CChunkedList& names) {
  Listed listed;
  std::unique_ptr<CListing> listing(new CListing(&listed.first, "memory", AtasciiBytes));
  CMessages messages(listing.get());
  messages.CollectInto(&listed.second);
  std::unique_ptr<CTokenTexts> texts(new CTokenTexts(names, {dialect, false}, AtasciiBytes));
  for (const CodeRange& range : p.ranges) {
    DecodeContext context{*texts, *listing, messages};
    ListLines(context, p.stream, range.from, range.to);
    listing->Byte('\n');
  }
  listing->Finish();
  return listed;
}

// The earliest dialect that lists the program as `chosen` does.
Dialect EarliestListingAlike(Program& p, Dialect chosen) {
  if (chosen == kDialectOrder[0]) return chosen;
  CVariableNames names;
  CMessages quiet(nullptr, true);
  TableExtent tables = VariableTables(p.layout, p.salvage);
  if (!ReadVariables(p.stream, p.layout.vnt, tables.nameBytes, p.layout.vvt, tables.variables,
                     {names, p.discard, quiet, false, nullptr, Describe(chosen).labels})) {
    return chosen;
  }
  const Listed listed = ListingOf(p, chosen, names);
  for (Dialect dialect : kDialectOrder) {
    if (dialect == chosen) break;
    if (ListingOf(p, dialect, names) == listed) return dialect;
  }
  return chosen;
}

Dialect Choose(Program& p) {
  // Every other dialect reads a program that the first decodes cleanly
  // alike.
  const Dialect first = kDialectOrder[0];
  if (Judge(p, first, 0).complete) return first;

  // Which of the others decode cleanly, and how plausibly.
  Verdict best;
  for (Dialect dialect : kDialectOrder) {
    if (dialect != first) Weigh(Judge(p, dialect, 0), best);
  }
  // One that decodes cleanly lists no placeholder and no damage, as an
  // earlier one with problems would; an earlier clean one that lists the
  // program the same reads its tokens alike, so it scores the same and the
  // order took it.
  if (best.complete) return best.trial.dialect;

  // None does: the fewest problems; a pass stops once it has more than the
  // best so far.
  for (Dialect dialect : kDialectOrder) {
    Weigh(Judge(p, dialect, best.complete ? best.trial.problems : INT_MAX), best);
  }
  return EarliestListingAlike(p, best.complete ? best.trial.dialect : first);
}

}  // namespace

Dialect DetectDialect(CGenFile& stream, const ProgramLayout& layout, bool salvage) {
  // On the heap: its unused buffer need take no room on the stack.
  std::unique_ptr<CListing> discard(new CListing(nullptr, false, "nowhere"));
  Program program{stream,
                  *discard,
                  layout,
                  salvage,
                  {MainCode(layout, salvage), ImmediateCode(layout, salvage)},
                  FileHoldsProgram(layout) ? -1 : layout.fileLength,
                  std::vector<RangeStretches>(kRanges)};
  return Choose(program);
}
