// The indentation of the LIST of a dialect that indents, followed line by
// line, in the way of its description (dialect/description.h, ListIndent).
//
// The level counts blanks, two for each open block. Every statement of a
// line, those after THEN included, moves the level for the lines that
// follow, by the block its row gives (dialect/token_row.h):
//   an opener (FOR, REPEAT, WHILE, DO, PROC), and IF
//   whose condition does not end at THEN              +2, but never to 128
//   a closer (NEXT, UNTIL, WEND, LOOP, ENDPROC, ENDIF) -2, but never below 0
// ELSE and every other statement leave it. An IF's condition ends at the
// first THEN, ":" or end of line among its operand tokens; a constant is
// one token, so a THEN byte in its data ends nothing.
//
// A line gets the level's blanks after the line number's own one: in
// Turbo Basic two fewer when its first statement closes a block or is ELSE
// (never fewer than none); in BASIC XL two more when one of its statements
// opens a block, so that a block's first and last lines stand with its body.
#pragma once

#include <cstdint>

#include "dialect/description.h"

class CBlockIndent {
 public:
  // A range of `dialect`'s lines is listed from the left margin.
  void Restart(Dialect dialect) {
    description = &Describe(dialect);
    level = 0;
    opens = false;
  }
  // Each line before its statements: its bytes from the line number on,
  // `size` of them there to read.
  void BeginLine(const uint8_t* line, int32_t size);
  // The blanks after the line number's own one, for a line whose first
  // statement has the token firstToken.
  int LineIndent(int firstToken) const;

  // Each statement in order: its token, each of its operand tokens, its end.
  void BeginStatement(int token);
  void Operand(int token);
  void EndStatement();

 private:
  Block BlockOf(int token) const;
  // Whether a statement of the line opens a block.
  bool LineOpens(const uint8_t* line, int32_t size) const;

  const DialectDescription* description = nullptr;
  int level = 0;
  bool opens = false;          // the line under way opens a block (BASIC XL's way)
  Block block = Block::kNone;  // of the statement under way
  bool inCondition = false;    // an IF whose condition has not ended yet
  bool then = false;           // that condition ended at THEN
};
