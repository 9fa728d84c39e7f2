// One row of a dialect's description: one token, every fact about it.
//
// A statement's `takes` is its signature, read by the tokenizer and judged
// by the detector:
//   N S E   a numeric, string or any expression
//   V W     a numeric variable or element; any variable, element, substring
//   L       a Turbo Basic label
//   T       a line: a numeric expression, or "#" and a label (Turbo
//           Basic's TRAP #NAME, RESTORE #NAME)
//   #       "#" and a channel (a numeric expression)
//   @       the same with its separator, or nothing when no "#" follows
//   ,       a comma; after a channel a ";" too, kept as typed
//   +       "+" or "-"
//   *       after an item: more of it, each after a comma
//   [ ]     the enclosed part, unless the statement or argument list ends
//   ~       any expressions, each after "," or ";" as typed, after an
//           optional channel: for statements whose form is not known
// A statement whose signature is empty takes nothing, one wholly in
// brackets may take nothing, any other needs something. The statements
// with a syntax of their own (REM, IF, PRINT ...) take no signature.
//
// A function's `takes` is its result and, for a call, its arguments in the
// same signature: "S(N)" is STR$, "N(S,S[,N])" INSTR, "N" a bare function
// such as Turbo Basic's TIME. A name that ends in "(" holds the call's
// parenthesis itself (BUMP(); any other call is followed by the token of a
// function's "(".
//
// An operator's `takes` is "NN" for the binary operators found by their
// names between two numbers; the relational operators, the assignments,
// the signs and NOT are placed by the tokenizer from what comes before
// them, and take "". A punctuation word that ON is followed by (GOTO,
// GOSUB; EXEC, GO#) takes what follows it there.
#pragma once

#include <cstdint>

enum class TokenKind : uint8_t {
  kStatement,
  kOperator,
  kFunction,
  kPunctuation,  // separators, brackets and the words that part a statement: TO, THEN, GOTO ...
  kConstant,     // a value in the line: numbers, strings, Turbo Basic's %0 to %3
};

// How the tokenizer reads what follows a statement token.
enum class Syntax : uint8_t {
  kArguments,   // by the signature
  kText,        // REM, DATA: the rest of the line, raw
  kLet,         // LET
  kImpliedLet,  // an assignment without LET: no name to type
  kIf,
  kFor,
  kOn,
  kDim,  // DIM, COM
  kPrint,
  kInput,
  kDashes,      // Turbo Basic's "--": the bare token, last on its line
  kErrorLine,   // a line saved with a syntax error: its text, raw
  kExtension,   // BASIC XL's extension statement: the byte after it selects one
  kNeverSaved,  // a name the tables hold for a token no program holds
};

// What a statement does to the blocks its dialect's LIST indents.
enum class Block : uint8_t {
  kNone,
  kOpens,   // the lines after it are inside, up to its closer
  kCloses,  // ends the innermost block
  kElse,    // leaves the blocks as they are; its line stands one level out
  kIf,      // opens a block when its condition does not end at THEN, in a
            // dialect with block IF
};

struct TokenRow {
  int code;
  const char* name;  // as the tables hold it and the listing prints it, blanks included
  TokenKind kind;
  Syntax syntax;
  const char* takes;
  Block block;
  const char* closer;  // for a block's opener: the name of the statement that closes it
  const char* listed;  // what the interpreter's LIST prints instead, where that differs
  const char* typed;   // what is typed for it, where that is not its name ("": never typed)
  int extension;       // BASIC XL: the byte after the extension token, else -1

  constexpr TokenRow Opens(const char* by) const {
    TokenRow row = *this;
    row.block = Block::kOpens;
    row.closer = by;
    return row;
  }
  constexpr TokenRow Closes() const {
    TokenRow row = *this;
    row.block = Block::kCloses;
    return row;
  }
  constexpr TokenRow Else() const {
    TokenRow row = *this;
    row.block = Block::kElse;
    return row;
  }
  constexpr TokenRow BlockIf(const char* by) const {
    TokenRow row = *this;
    row.block = Block::kIf;
    row.closer = by;
    return row;
  }
  constexpr TokenRow Listed(const char* text) const {
    TokenRow row = *this;
    row.listed = text;
    return row;
  }
  constexpr TokenRow Typed(const char* text) const {
    TokenRow row = *this;
    row.typed = text;
    return row;
  }
};

// Rows one after another, in code order.
struct RowSpan {
  const TokenRow* rows;
  int count;

  constexpr const TokenRow* begin() const { return rows; }
  constexpr const TokenRow* end() const { return rows + count; }
};

template <int N>
constexpr RowSpan Span(const TokenRow (&rows)[N]) {
  return {rows, N};
}
