#include "detect/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One event for the judge: a statement (with its BASIC XL extension byte,
// or -1), an operand, or the end of a line that stopped its range.
struct Event {
  enum { kStatement, kOperand, kDamage, kCut } kind;
  int token;
  int extension;
};
Event St(int token, int extension = -1) { return {Event::kStatement, token, extension}; }
Event Op(int token) { return {Event::kOperand, token, -1}; }
const Event kDamaged = {Event::kDamage, 0, -1};
const Event kCutOff = {Event::kCut, 0, -1};

const int kEol = 0x16, kColon = 0x14, kNumber = 0x0E, kCall = 0x3A, kClose = 0x2C, kVar = 0x80;

struct Case {
  const char* what;
  Dialect dialect;
  std::vector<Event> events;
  int problems;
  int score;
};

}  // namespace

TEST(DialectJudge, ProblemsAndPlausibility) {
  const Case cases[] = {
      // Statements from 0x38 take operands or not, by dialect.
      {"Turbo Basic ENDIF alone", TurboBasic, {St(0x41), Op(kEol)}, 0, 1},
      {"the same token is BASIC XL's RPUT, which needs operands", BasicXL, {St(0x41), Op(kEol)}, 0, -1},
      {"BASIC XL ENDIF alone", BasicXL, {St(0x3D), Op(kEol)}, 0, 1},
      {"Turbo Basic UNTIL without its condition", TurboBasic, {St(0x3D), Op(kEol)}, 0, -1},
      {"Turbo Basic UNTIL with one", TurboBasic, {St(0x3D), Op(kVar), Op(kEol)}, 0, 1},
      {"ELSE with operands", TurboBasic, {St(0x40), Op(kVar), Op(kColon)}, 0, -1},
      {"CLS takes either", TurboBasic, {St(0x60), Op(kEol)}, 0, 0},
      {"a statement ends at \":\" and the next one is judged too",
       TurboBasic,
       {St(0x41), Op(kColon), St(0x3F), Op(kEol)},
       0,
       2},
      {"BASIC XL's ?59? is never saved", BasicXL, {St(0x59), Op(kEol)}, 0, -1},
      {"BASIC XE's ?5A? neither", BasicXE, {St(0x5A), Op(kVar), Op(kEol)}, 0, -1},
      {"BASIC XE statements above BASIC XL's", BasicXE, {St(0x60), Op(kEol)}, 0, 1},
      {"Atari BASIC statements are not judged", TurboBasic, {St(0x15), Op(kVar), Op(kEol)}, 0, 0},
      // BASIC XL's extension statements.
      {"PROCEDURE with its name", BasicXL, {St(0x5A, 0x12), Op(0x0F), Op(kEol)}, 0, 1},
      {"EXIT alone", BasicXL, {St(0x5A, 0x11), Op(kEol)}, 0, 1},
      {"an unknown extension byte", BasicXL, {St(0x5A, 0x1F), Op(kEol)}, 1, 0},
      // Functions and the parenthesis of a call.
      {"Turbo Basic DPEEK(",
       TurboBasic,
       {St(0x36), Op(kVar), Op(0x2D), Op(0x55), Op(kCall), Op(kNumber), Op(kClose), Op(kEol)},
       0,
       1},
      {"BASIC XL USING is no function",
       BasicXL,
       {St(0x36), Op(kVar), Op(0x2D), Op(0x55), Op(kCall), Op(kNumber), Op(kClose), Op(kEol)},
       0,
       -1},
      {"BASIC XE HSTICK without its parenthesis",
       BasicXE,
       {St(0x36), Op(kVar), Op(0x2D), Op(kVar), Op(0x61), Op(kNumber), Op(kEol)},
       0,
       -1},
      {"Turbo Basic MOD between two values",
       TurboBasic,
       {St(0x36), Op(kVar), Op(0x2D), Op(kVar), Op(0x61), Op(kNumber), Op(kEol)},
       0,
       0},
      {"an Atari BASIC function before the parenthesis",
       AtariBasic,
       {St(0x36), Op(kVar), Op(0x2D), Op(0x46), Op(kCall), Op(kNumber), Op(kClose), Op(kEol)},
       0,
       0},
      {"a function that ends its statement", TurboBasic, {St(0x36), Op(kVar), Op(0x2D), Op(0x55)}, 0, -1},
      // Unknown tokens.
      {"an unknown statement", AtariBasic, {St(0x38), Op(kEol)}, 1, 0},
      {"the last Turbo Basic statement", TurboBasic, {St(0x64), Op(kVar), Op(kEol)}, 0, 1},
      {"one past it", TurboBasic, {St(0x65), Op(kEol)}, 1, 0},
      {"an operand beyond Atari BASIC", AtariBasic, {St(0x20), Op(0x55), Op(kEol)}, 1, 0},
      {"a hexadecimal constant in Atari BASIC", AtariBasic, {St(0x20), Op(0x0D), Op(kEol)}, 1, 0},
      {"and in Turbo Basic", TurboBasic, {St(0x20), Op(0x0D), Op(kEol)}, 0, 0},
      {"the last BASIC XL operand",
       BasicXL,
       {St(0x20), Op(0x68), Op(kCall), Op(kNumber), Op(kClose), Op(kEol)},
       0,
       1},
      {"one past it", BasicXE, {St(0x20), Op(0x69), Op(kEol)}, 1, 0},
      // Turbo Basic's variables from 128 on: the prefix 0x00 and a variable
      // token are one operand; the prefix before anything else is unknown,
      // as 0x00 is in the other dialects.
      {"a variable after the prefix", TurboBasic, {St(0x20), Op(0x00), Op(kVar), Op(kEol)}, 0, 0},
      {"the prefix before a comma", TurboBasic, {St(0x20), Op(0x00), Op(0x12), Op(kVar), Op(kEol)}, 1, 0},
      {"the prefix at the end", TurboBasic, {St(0x20), Op(kVar), Op(0x00)}, 1, 0},
      {"0x00 in BASIC XL", BasicXL, {St(0x20), Op(0x00), Op(kVar), Op(kEol)}, 1, 0},
      // Lines that stop their range.
      {"a damaged line is a problem, and its open statement is not judged",
       TurboBasic,
       {St(0x41), Op(kVar), kDamaged},
       1,
       0},
      {"a line cut off by the end of a cut file is not", TurboBasic, {St(0x41), Op(kVar), kCutOff}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDialectJudge judge(c.dialect);
    for (const Event& e : c.events) {
      switch (e.kind) {
        case Event::kStatement:
          judge.Statement(e.token, e.extension);
          break;
        case Event::kOperand:
          judge.Operand(e.token);
          break;
        case Event::kDamage:
        case Event::kCut:
          judge.LineStopped(e.kind == Event::kDamage);
          break;
      }
    }
    judge.Finish();
    EXPECT_EQ(judge.Problems(), c.problems);
    EXPECT_EQ(judge.Score(), c.score);
  }
}

// Which sets of dialects read a line alike, as seen from each dialect.
TEST(DialectJudge, WhichDialectsReadALineAlike) {
  struct Row {
    const char* what;
    Dialect dialect;
    std::vector<Event> line;
    int alike;
  };
  const int kAll = kAlikeInAll | kAlikeButAtari | kAlikeInXLAndXE;
  const Row rows[] = {
      {"Atari BASIC tokens, seen from BASIC XE",
       BasicXE,
       {St(0x20), Op(kVar), Op(0x46), Op(kCall), Op(kEol)},
       kAll},
      {"the same, seen from Atari BASIC", AtariBasic, {St(0x20), Op(kVar), Op(kEol)}, kAlikeInAll},
      {"seen from Turbo Basic", TurboBasic, {St(0x20), Op(kVar), Op(kEol)}, kAlikeInAll | kAlikeButAtari},
      {"a hexadecimal constant", TurboBasic, {St(0x20), Op(0x0D), Op(kEol)}, kAlikeButAtari},
      {"and in BASIC XL", BasicXL, {St(0x20), Op(0x0D), Op(kEol)}, kAlikeButAtari | kAlikeInXLAndXE},
      {"a statement from 0x38", BasicXL, {St(0x3D), Op(kEol)}, kAlikeInXLAndXE},
      {"which Turbo Basic reads alone", TurboBasic, {St(0x3D), Op(kEol)}, 0},
      {"an operand from 0x55",
       BasicXE,
       {St(0x20), Op(0x5C), Op(kCall), Op(kNumber), Op(kClose), Op(kEol)},
       kAlikeInXLAndXE},
      {"a statement where BASIC XL and XE part", BasicXE, {St(0x57), Op(kVar), Op(kEol)}, 0},
      // Rows alike beyond Atari BASIC's: RENAME 0x4B, which takes a string,
      // and the operator "!" 0x57.
      {"RENAME in Turbo Basic", TurboBasic, {St(0x4B), Op(kVar), Op(kEol)}, kAlikeButAtari},
      {"and in BASIC XE", BasicXE, {St(0x4B), Op(kVar), Op(kEol)}, kAlikeButAtari | kAlikeInXLAndXE},
      {"\"!\" between two values",
       BasicXL,
       {St(0x36), Op(kVar), Op(0x2D), Op(kVar), Op(0x57), Op(kNumber), Op(kEol)},
       kAlikeButAtari | kAlikeInXLAndXE},
      {"BASIC XL's extension", BasicXL, {St(0x5A, 0x11), Op(kEol)}, 0},
      {"the second statement counts too", BasicXL, {St(0x20), Op(kColon), St(0x60), Op(kEol)}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CDialectJudge judge(r.dialect);
    judge.BeginLine();
    for (const Event& e : r.line) {
      if (e.kind == Event::kStatement) judge.Statement(e.token, e.extension);
      if (e.kind == Event::kOperand) judge.Operand(e.token);
    }
    EXPECT_EQ(judge.LineAlike(), r.alike);
    // The next line starts afresh.
    judge.BeginLine();
    EXPECT_EQ(judge.LineAlike(), AlikeSetsOf(r.dialect));
  }
}
