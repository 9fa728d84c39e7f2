// The indentation of Turbo Basic's own LIST, followed line by line.
//
// The level counts blanks, two for each open block. A line gets the level's
// blanks after the line number's own one, two fewer when its first
// statement closes a block or is ELSE (never fewer than none). Every
// statement of the line, those after THEN included, then moves the level
// for the lines that follow:
//   FOR 08, REPEAT 3C, WHILE 3E, DO 45, PROC 4F,
//   and IF 07 whose condition does not end at THEN   +2, but never to 128
//   NEXT 09, UNTIL 3D, WEND 3F, LOOP 46, ENDPROC 51,
//   ENDIF 41                                         -2, but never below 0
// ELSE 40 and every other statement leave it. An IF's condition ends at the
// first THEN (operand 1B), ":" (14) or end of line (16) among its operand
// tokens; a constant is one token, so a 1B byte in its data ends nothing.
#pragma once

class CBlockIndent {
 public:
  // A range is listed from the left margin.
  void Restart() { level = 0; }
  // The blanks after the line number's own one, for a line whose first
  // statement has the token firstToken.
  int LineIndent(int firstToken) const;

  // Each statement in order: its token, each of its operand tokens, its end.
  void BeginStatement(int token);
  void Operand(int token);
  void EndStatement();

 private:
  int level = 0;
  int statement = -1;
  bool inCondition = false;  // an IF whose condition has not ended yet
  bool then = false;         // that condition ended at THEN
};
