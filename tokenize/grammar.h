// The tables that drive the parse in one dialect, made from its description
// (dialect/description.h): its statement keywords with the syntax and the
// signature of what follows each (dialect/token_row.h), its functions, its
// binary operators, the words ON is followed by and the facts that set it
// apart. Commas are the statement comma between a statement's arguments,
// the inner comma between a function's.
#pragma once

#include <string>
#include <vector>

#include "dialect/description.h"

// A statement keyword to search for, in token order.
struct Keyword {
  const char* name;  // upper case
  int length;
  int token;
  int extension;  // BASIC XL's byte after the extension token, else -1
  Syntax syntax;
  const char* signature;
};

enum class Call : uint8_t {
  kParen,     // name, then the function's "(" token, arguments, ")"
  kOwnParen,  // the token holds the "(": arguments, ")"
  kBare,      // no arguments
};

enum class Type : uint8_t { kNumber, kString };

struct Function {
  const char* name;
  int length;  // without a "(" the name holds
  int token;
  Call call;
  Type result;
  std::string signature;  // of the arguments
};

// A binary operator, or a word after ON, as typed.
struct Word {
  const char* name;  // upper case, without the blanks the table gives it
  int length;
  int token;
  const char* signature;  // after ON: what follows the word
};

struct Grammar {
  explicit Grammar(const DialectDescription& description) : description(description) {
    for (int& token : percentTokens) token = -1;
  }

  const DialectDescription& description;
  std::vector<Keyword> statements;
  std::vector<Function> functions;  // longest names first
  std::vector<Word> operators;      // longest names first
  std::vector<Word> onWords;        // GOTO, GOSUB and the dialect's, in token order
  int usingToken = -1;              // PRINT USING's, where there is one
  int percentTokens[10];            // Turbo Basic's %0 to %3 by digit, else -1
};

// Built once; lives as long as the process.
const Grammar& GrammarOf(Dialect dialect);
