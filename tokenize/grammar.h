// The tables that drive the parse in one dialect: its statement keywords
// with the form of what follows each, its functions, its binary operators
// and what else sets it apart. Each family of dialects fills them in its
// own file: atari_family.cc (Atari BASIC, Turbo Basic) and xl_family.cc
// (BASIC XL, BASIC XE); the names come from the dialect's token tables.
//
// A signature spells out a statement's or a function's arguments:
//   N S E   a numeric, string or any expression
//   V W     a numeric variable or element; any variable, element, substring
//   L       a Turbo Basic label
//   #       "#" and a channel (0x1C, a numeric expression)
//   @       the same with its separator, or nothing when no "#" follows
//   ,       a comma; after a channel a ";" too, kept as typed
//   +       "+" or "-" (0x25, 0x26)
//   *       after an item: more of it, each after a comma
//   [ ]     the enclosed part, unless the statement or argument list ends
//   ~       any expressions, each after "," or ";" as typed, after an
//           optional channel: for statements whose form is not known
// Commas are 0x12 between a statement's arguments, 0x3C between a
// function's.
#pragma once

#include <cstdint>
#include <vector>

#include "dialect/dialect.h"

enum class Form : uint8_t {
  kArguments,  // by the signature
  kText,       // REM, DATA: the rest of the line, raw
  kLet,        // LET and implied LET
  kIf,
  kFor,
  kOn,
  kDim,  // DIM, COM
  kPrint,
  kInput,
  kDashes,  // Turbo Basic's "--"
};

struct StatementForm {
  int token;
  Form form;
  const char* signature;
  const char* typed = nullptr;  // what is typed, where not the table's name
  int extension = -1;           // BASIC XL's byte after 0x5A
};

enum class Call : uint8_t {
  kParen,     // name, then "(" 0x3A, arguments, ")"
  kOwnParen,  // the token holds the "(": arguments, ")"
  kBare,      // no arguments
};

enum class Type : uint8_t { kNumber, kString };

struct FunctionForm {
  int token;
  Call call;
  Type result;
  const char* signature;
};

struct OperatorForm {
  const char* text;
  int token;
};

// What a family's file gives for one dialect.
struct FamilyRows {
  const StatementForm* statements;
  int statementCount;
  const FunctionForm* functions;
  int functionCount;
  const OperatorForm* operators;  // binary, besides the relational ones
  int operatorCount;
};
FamilyRows AtariFamilyRows(Dialect dialect);
FamilyRows XLFamilyRows(Dialect dialect);

// A statement keyword to search for, in token order.
struct Keyword {
  const char* name;  // upper case
  int length;
  int token;
  int extension;  // BASIC XL's byte after 0x5A, else -1
  Form form;
  const char* signature;
};

struct Function {
  const char* name;
  int length;
  int token;
  Call call;
  Type result;
  const char* signature;
};

struct Operator {
  const char* name;
  int length;
  int token;
};

struct Grammar {
  Dialect dialect;
  std::vector<Keyword> statements;
  std::vector<Function> functions;  // longest names first
  std::vector<Operator> operators;  // longest names first
  bool hexConstants;                // "$" and hex digits
  bool labels;                      // Turbo Basic labels and procedures
  bool blockIf;                     // IF without THEN
  bool inputPrompt;                 // INPUT "prompt";var
  bool printUsing;                  // PRINT USING
  bool stringLists;                 // A$="X",B$: string assignment of several parts
  bool stringArrays;                // A$(I;): BASIC XE string arrays
  bool capitalNames;                // names stored in capitals
  bool underscores;                 // "_" inside names
  bool percentDigits;               // Turbo Basic's %0 to %3
  int maxVariables;
};

// Built once; lives as long as the process.
const Grammar& GrammarOf(Dialect dialect);
