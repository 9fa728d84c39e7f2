// Module tokenize/: a listing back to the program file the interpreter's
// SAVE would write after ENTER of that text. Uses dialect/, program/,
// number/, atascii/, context/ (its messages) and stream/ (its host files);
// takes its options as parameters and writes its messages to those it is
// given.
//
// The text is read line by line (text_lines.h). Each line is a number and
// statements, parsed by one engine (statement.h, expression.h) driven by
// the tables made from the dialect's rows (grammar.h, dialect/description.h).
// The tokens are those the interpreters store
// for typed text; where a token depends on its context:
//
//   (      0x37 after a string variable (substring; in BASIC XE also a
//          string-array element), 0x38 after an array name, 0x39 and 0x3B
//          after an array and a string name in DIM and COM, 0x3A after a
//          function, 0x2B anywhere else; ")" is always 0x2C
//   ,      0x3C inside any subscript or argument list, 0x12 elsewhere
//   ;      0x59 after the index of a BASIC XE string-array element, 0x15
//          elsewhere (PRINT lists, after a channel or an INPUT prompt)
//   =      the first of LET, implied LET and FOR: 0x2D for a numeric
//          target, 0x2E for a string; every other "=", "<", ">", "<=",
//          "<>", ">=": 0x1D-0x22 after a numeric operand, 0x2F-0x34 after a
//          string (a string compares only with one string operand)
//   + -    0x25/0x26 right after an operand, 0x35/0x36 anywhere else; a
//          negative number is 0x36 and the positive constant
//   THEN   0x1B; a line number after it is a constant and the IF ends with
//          the statement; a statement after it starts a statement of its
//          own, and the IF ends right after 0x1B. IF without THEN (Turbo
//          Basic, BASIC XL and XE) is a block IF, ended like any statement
//   GOTO GOSUB (Turbo EXEC GO#) after ON: the operands 0x17 0x18 (0x62
//          0x6A); TO and STEP only in FOR; "#" before a channel 0x1C
//   RND    Turbo Basic: with "(" the function 0x48, bare 0x63
//   *L *F *B TRACE (Turbo Basic): the sign after them is 0x25 or 0x26
//   --     Turbo Basic: the bare token 0x54, last on its line
//   ERROR - a line listed as a syntax-error line: 0x37 and its text
//   labels Turbo Basic names after PROC, EXEC, "#", GO# and in ON ... EXEC
//          are entries of their own (type 0xC0), apart from variables;
//          TRAP and RESTORE take "#" and a label too: 0x1C and the label
//   variables from the 129th on (Turbo Basic, which has 256): the prefix
//          0x00 and the variable token of the number less 128
//
// Keywords are read in any letter case. A statement keyword is the longest
// name of the dialect's table that the statement's text begins with (so
// Turbo Basic's ENDIF is not END followed by IF); a prefix and a period is
// the first statement of the table that begins with the prefix ("GR." is
// GRAPHICS, "." alone REM), unless that statement's name is the prefix
// itself, where the period is left to what follows ("PRINT.5"); in Turbo
// Basic the first longer one is taken then, where there is one ("END." is
// ENDIF, as a real program types it). A function name is one only where
// its "(" follows (the bare Turbo Basic functions: where no letter or
// digit follows); elsewhere its letters begin a variable name ("LENGTH",
// "ADRESS"). NOT is taken wherever an operand may start.
//
// Names that are keywords of the dialect but were variables where the
// program was written (an Atari BASIC program saved by a richer BASIC): a
// statement that begins with a keyword but reads only as an assignment is
// one ("Hitclr=53278" in BASIC XE, whose HITCLR takes nothing; the
// keyword's fault is said where neither reads), and a name that is one of
// the variables the text has named already is that variable also where a
// function of the dialect has its name ("TIME=TIME-1" in Turbo Basic: the
// assigned TIME makes the variable, the TIME after it reads it).
//
// Blanks between tokens are skipped, and so is a TAB (0x09) there, as a
// PC editor writes blanks; a blank ends a name or a number. REM and DATA
// keep their text byte for byte, the blanks before it dropped (a TAB there
// is text, as in a string). Numbers convert exactly (number/decimal.h);
// "$" and hex digits are 0x0D and the BCD of the value. "" inside a
// string is one quote; a string may run unclosed to the end of the line.
// BASIC XL and XE store names in capitals, as their editor does. The
// lister's own notes in a listing (tokenize/lister_notes.h) are passed
// over without a report.
//
// A line that does not parse is stored as ENTER stores it: the syntax-error
// statement 0x37 holding the line's text, the character where the parse
// stopped in inverse video, and none of the names it would have made. The
// variables are numbered in the order the text first names them; their
// values are those of a program never run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "context/messages.h"
#include "dialect/dialect.h"

// How the text's lines end and what its bytes are.
enum class TextLayout {
  kAtascii,  // Atari bytes, lines ended by LF (a CR before it dropped)
  kAtari,    // Atari bytes, lines ended by 0x9B
  kUtf8,     // UTF-8 of "-utf8" or "-ansi", lines ended by LF
};

struct TokenizeOptions {
  Dialect dialect = AtariBasic;
  bool detect = false;  // the dialect in which the fewest lines are syntax errors (dialect/choice.h)
  TextLayout layout = TextLayout::kAtascii;
  // What messages call the text, before the line and column of a place in
  // it ("p.txt:3:12: error: ..."); its path.
  std::string textName;
  // No dialect was named: where lines fail and another dialect takes
  // every line, say which.
  bool suggestDialect = false;
  bool quiet = false;  // no "Done!" at the end
};

struct TokenizedProgram {
  Dialect dialect = AtariBasic;  // the one used, found when detecting
  std::vector<uint8_t> file;     // the program file, empty when none could be made
  int lines = 0;                 // program lines stored
  int reported = 0;              // lines reported: syntax errors, lines skipped
  bool written = false;          // TokenizeFile wrote the file
  // Where lines failed without a dialect option: a dialect that takes every
  // line, said in a note.
  std::optional<Dialect> suggested;
};

// Tokenizes a whole text; the immediate-mode line holds SAVE "saveName".
// Reports each line that could not be stored as typed, with its line and
// column in the text; false when no file can be made (nothing stored, or a
// program too large), said in a message.
bool TokenizeText(const uint8_t* text, size_t size, const TokenizeOptions& options,
                  const std::string& saveName, CMessages& messages, TokenizedProgram* program);

// The longest text read: far beyond any listing of a program, whose
// memory a program file addresses in 16 bits.
const int64_t kMostTextBytes = 64 << 20;

// The whole run: reads textPath, writes programPath through a temporary
// file beside it (safe_file.h), the permissions of a file it replaces
// kept. A file already at programPath is replaced only when every line
// tokenized; otherwise it is left as it was. The exit status (0: every
// line tokenized). `made`, when given, gets what was tokenized, with
// `written` saying whether the file was written.
int TokenizeFile(const TokenizeOptions& options, const char* textPath, const char* programPath,
                 CMessages& messages, TokenizedProgram* made = nullptr);
