// One kind of diagnostic: what happened, where, the text and an optional
// hint. Standard error shows it rendered (diagnostic.cc); the JSON document
// carries the same fields.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

enum class Severity {
  kError,    // the run, or what it was asked for, could not be done
  kWarning,  // damage or unknown content: the run goes on
  kNote,     // what the run found or did
};

// "error", "warning" or "note".
const char* SeverityName(Severity severity);

// What kind of damage a range, a table or a header met.
enum class DamageKind {
  kHeader,            // a check of the header's words failed
  kVariableType,      // a value table entry of no known type
  kLineSize,          // a line that does not fit its range
  kLineTooShort,      // a hidden line too short to skip
  kStatementSize,     // a statement that does not fit its line
  kEndOfInput,        // the input ended inside what must be read
  kRunawayText,       // REM or DATA text without its end
  kUnknownStatement,  // a statement token outside the dialect's table
  kUnknownExtension,  // a BASIC XL extension byte of no statement
  kUnknownOperand,    // an operand token outside the dialect's table
  kBankEnd,           // an extended-memory bank's end word below its start
};

// "header", "variable-type", "line-size" and so on, as the JSON names them.
const char* DamageKindName(DamageKind kind);

struct Diagnostic {
  Severity severity = Severity::kError;
  std::string text;  // as printf made it, with its line end where it has one
  std::string file;  // the file that line and column count in, when they are known
  int32_t line = 0;  // from 1; 0 when unknown
  int32_t column = 0;
  int64_t offset = -1;            // in the program file; -1 when unknown
  std::string hint;               // what to do about it; empty for none
  bool onStandardOutput = false;  // options, usage and memory go there
};

// The text standard error shows: "file:line:column: severity: text" where a
// place in a text file is known, the text alone otherwise; each hint on a
// line of its own, after "hint: ".
std::string Rendered(const Diagnostic& diagnostic);

// The text printf makes of `format` and `args`, whatever its length.
void AppendFormatted(std::string& text, const char* format, va_list args);

// The text with each control character but the line feed (and DEL) written
// "?", as the batch index writes them: a file or host name in a message
// never reaches a terminal as a command to it.
std::string ShownOnTerminal(const std::string& text);

// A diagnostic's text without the line end it was printed with.
std::string WithoutLineEnd(const std::string& text);

struct DamageRecord {
  DamageKind kind;
  int64_t offset;    // in the program file; -1 when unknown
  std::string text;  // without its line end
};
