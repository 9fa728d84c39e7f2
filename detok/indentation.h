// The indentation of the LIST of a dialect that indents (Turbo Basic's),
// followed line by line.
//
// The level counts blanks, two for each open block. A line gets the level's
// blanks after the line number's own one, two fewer when its first
// statement closes a block or is ELSE (never fewer than none). Every
// statement of the line, those after THEN included, then moves the level
// for the lines that follow, by the block its row gives (dialect/token_row.h):
//   an opener (FOR, REPEAT, WHILE, DO, PROC), and IF
//   whose condition does not end at THEN              +2, but never to 128
//   a closer (NEXT, UNTIL, WEND, LOOP, ENDPROC, ENDIF) -2, but never below 0
// ELSE and every other statement leave it. An IF's condition ends at the
// first THEN, ":" or end of line among its operand tokens; a constant is
// one token, so a THEN byte in its data ends nothing.
#pragma once

#include "dialect/description.h"

class CBlockIndent {
 public:
  // A range of `dialect`'s lines is listed from the left margin.
  void Restart(Dialect dialect) {
    description = &Describe(dialect);
    level = 0;
  }
  // The blanks after the line number's own one, for a line whose first
  // statement has the token firstToken.
  int LineIndent(int firstToken) const;

  // Each statement in order: its token, each of its operand tokens, its end.
  void BeginStatement(int token);
  void Operand(int token);
  void EndStatement();

 private:
  Block BlockOf(int token) const;

  const DialectDescription* description = nullptr;
  int level = 0;
  Block block = Block::kNone;  // of the statement under way
  bool inCondition = false;    // an IF whose condition has not ended yet
  bool then = false;           // that condition ended at THEN
};
