// How well one dialect reads a program's tokens, told by the decoders as
// they decode (context/observer.h).
//
// Problems: unknown statement tokens, unknown BASIC XL extension bytes,
// unknown operand tokens, and the damaged lines the caller reports.
//
// Score, for the tokens beyond the first dialect's (dialect/description.h:
// statements from 0x38, operands from 0x55), whose meaning differs between
// the dialects: one point for each sign that the dialect reads them as
// their BASIC wrote them, one off for each sign against:
//   - a function is followed by the parenthesis that opens its arguments
//     (operand 0x3A), and that parenthesis follows nothing but a function;
//   - a statement that takes no operands has none, one that needs them has
//     some (":" and the end of the line do not count), by what its row
//     takes: nothing, something, or maybe nothing (wholly in brackets);
//   - a token that names nothing the BASIC saves ("?59?" in BASIC XL,
//     "?5A?" in BASIC XE) counts against.
#pragma once

#include "context/observer.h"
#include "dialect/description.h"

// Sets of dialects that read a line alike: its tokens have rows alike in
// each (the same name, kind and reading, judged alike), so they are read to
// the same end and score the same. Set k holds the dialects of
// kDialectOrder from the k-th on, and is bit k of a mask.
const int kAlikeSets = kDialectCount - 1;  // the last dialect alone is no set
enum AlikeSet {
  kAlikeInAll = 1,      // Atari BASIC's tokens, and those no dialect has
  kAlikeButAtari = 2,   // those, and what Turbo Basic, BASIC XL and XE have alike (0x0D, RENAME, "!")
  kAlikeInXLAndXE = 4,  // BASIC XL's tokens that BASIC XE keeps: all but its statements from 0x57
};
// The sets that hold a dialect, as a mask.
int AlikeSetsOf(Dialect dialect);

// What a judge reads of its dialect's tokens, for each token code: made
// once from the rows (judge.cc).
struct JudgedTokens;

class CDialectJudge : public CTokenObserver {
 public:
  explicit CDialectJudge(Dialect dialect);

  void Statement(int token, int extension) override;
  void Operand(int token) override;
  // A line begins: what the line before left open is judged now, as the
  // line's first statement would do, so that each line's score is its own.
  void BeginLine();
  // The sets holding this judge's dialect that read the line so far alike.
  int LineAlike() const { return alike & sets; }
  // The line being decoded stopped its range. A damaged line is a problem;
  // one cut off by the end of a cut file is not. What it left unfinished
  // is not judged.
  void LineStopped(bool damaged);
  // Judges the statement still open; call after the last line.
  void Finish();
  // The score of lines judged in another pass, gone past in this one.
  void Credit(int points) { score += points; }

  int Problems() const { return problems; }
  int Score() const { return score; }

 private:
  void EndStatement();

  const DialectDescription& description;
  const JudgedTokens& tokens;
  int sets;  // AlikeSetsOf the dialect
  int problems = 0;
  int score = 0;
  char arity = 0;              // of the open statement: 0 when not judged
  int operands = 0;            // of the open statement, ":" and the end of line not counted
  bool afterFunction = false;  // the previous operand was a function
  bool callJudged = false;     // ... one whose parenthesis is judged
  int alike = 0;               // AlikeSet mask of the line under way
  bool prefixOpen = false;     // a variable prefix, known when a variable token follows it
};
