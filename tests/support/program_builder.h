// Builds tokenized programs from readable pieces: header, name table, value
// table, lines of statements of tokens, BCD numbers and extended banks.
//
//   Program p;
//   p.names = {"A", "B$"};
//   p.values = {Scalar(0, "1"), StringVar(0x81, 1, 0, 5, 10)};
//   p.lines = {Line(10, {Stmt(kPrint, Str("HI"))})};
//   Bytes file = p.Build();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b);
Bytes Raw(std::initializer_list<int> bytes);
Bytes Ascii(const std::string& text);

// Six-byte BCD of a decimal text such as "3.14159265", "-5", "1e20".
Bytes Bcd(const std::string& decimal);

// Operand tokens.
Bytes Num(const std::string& decimal);     // 0x0E and a BCD number
Bytes HexNum(const std::string& decimal);  // 0x0D and a BCD number
Bytes Str(const std::string& text);        // 0x0F, length, text
Bytes Var(int number);                     // 0x80 | number
Bytes Op(int token);                       // any single token

// Common tokens, for readable fixtures.
// clang-format off
enum Statement {
  kRem = 0x00, kData = 0x01, kInput = 0x02, kColor = 0x03, kLet = 0x06, kIf = 0x07,
  kFor = 0x08, kNext = 0x09, kGoto = 0x0A, kGosub = 0x0C, kClose = 0x11, kDim = 0x14,
  kEnd = 0x15, kOpen = 0x17, kPoke = 0x1F, kPrint = 0x20, kRead = 0x22, kRestore = 0x23,
  kReturn = 0x24, kRun = 0x25, kStop = 0x26, kQuestion = 0x28, kGraphics = 0x2B,
  kPlot = 0x2C, kPosition = 0x2D, kDrawto = 0x2F, kSetcolor = 0x30, kSound = 0x32,
  kSave = 0x19, kImpliedLet = 0x36, kSyntaxError = 0x37,
};
enum Operand {
  kComma = 0x12, kDollar = 0x13, kColon = 0x14, kSemicolon = 0x15, kEol = 0x16,
  kOpGoto = 0x17, kOpGosub = 0x18, kTo = 0x19, kStep = 0x1A, kThen = 0x1B, kHash = 0x1C,
  kLessEq = 0x1D, kNotEq = 0x1E, kGreaterEq = 0x1F, kLess = 0x20, kGreater = 0x21,
  kEqual = 0x22, kPower = 0x23, kTimes = 0x24, kPlus = 0x25, kMinus = 0x26, kDivide = 0x27,
  kNot = 0x28, kOr = 0x29, kAnd = 0x2A, kOpenParen = 0x2B, kCloseParen = 0x2C,
  kAssignNum = 0x2D, kAssignStr = 0x2E, kStrLessEq = 0x2F, kStrEqual = 0x34, kUnaryMinus = 0x36,
  kStrParen = 0x37, kArrayParen = 0x38, kDimParen = 0x39, kFnParen = 0x3A, kDimStrParen = 0x3B,
  kArrayComma = 0x3C,
  kStrFn = 0x3D, kChrFn = 0x3E, kAscFn = 0x40, kLenFn = 0x42, kPeekFn = 0x46, kRndFn = 0x48,
  kIntFn = 0x50, kStickFn = 0x52,
};
// clang-format on

// A statement: its token and what follows it (operand tokens, or text).
struct Stmt {
  int token;
  Bytes body;
  bool terminated = true;  // false: Line() appends nothing (IF ... THEN before a statement)
};
// Operand statement; Line() ends it with ":" or the end-of-line token.
Stmt S(int token, const Bytes& operands = {});
// REM, DATA or syntax-error text, ended with 0x9B.
Stmt Text(int token, const std::string& text);
// "IF condition THEN" followed, in the same line, by a statement.
Stmt IfThen(const Bytes& condition);

// One line: statement ends and line length computed. Operand statements
// get 0x14 (":") or, the last one, 0x16 appended.
Bytes Line(int number, const std::vector<Stmt>& statements);
// The same with no tokens appended: bodies are taken as they are.
Bytes RawLine(int number, const std::vector<Stmt>& statements);

// Value table entries (8 bytes).
Bytes Scalar(int number, const std::string& decimal);
Bytes ArrayVar(int type, int number, int offset, int dim1, int dim2);
Bytes StringVar(int type, int number, int offset, int length, int dim);
Bytes RawValue(int type, int number, const Bytes& six);

struct Program {
  uint16_t lomem = 0;
  uint16_t vntAddress = 0x0700;    // where the interpreter had the name table
  std::vector<std::string> names;  // the end mark is set on each last character
  Bytes nameTableEnd = {0x00};     // the closing byte of the name table
  std::vector<Bytes> values;
  std::vector<Bytes> lines;      // main code
  std::vector<Bytes> immediate;  // immediate-mode line(s)
  // Extended BASIC XE: sets LOMEM to 0x00DD and appends the banks, each a
  // run of lines; an empty bank is written as 0x4000 and one filler byte.
  bool extended = false;
  std::vector<std::vector<Bytes>> banks;

  Bytes NameTable() const;
  Bytes Build() const;
};

// Writes bytes to a file, replacing it; false when that fails.
// A program as SAVE writes it (the name table at 0x0100), by default
// 10 PRINT "HI" in Atari BASIC, padded with bytes after it up to `size`.
Bytes SavedProgram(size_t size, std::vector<Bytes> lines = {Line(10, {S(kPrint, Str("HI"))})});

bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace fixture
