// Varied tokenized lines for the benchmark's inputs: assignments with nested
// expressions, PRINT lists of strings and numbers, loops and jumps, REM and
// DATA text, and each dialect's own statements, operators and functions.
// The same seed always gives the same program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/program_builder.h"

namespace bench {

enum class Basic { Atari, Turbo, XE };

// What a variable number holds; it decides the name's ending and the value
// table entry.
enum class Kind { Scalar, String, Array, Label };

class ProgramText {
 public:
  ProgramText(Basic basic, uint32_t seed);

  // The 128 variables: names whose lengths add up to `nameBytes` (each at
  // most 254 characters, with "$" or "(" where the kind wants one) and
  // their value table entries.
  void MakeVariables(size_t nameBytes, std::vector<std::string>& names, std::vector<fixture::Bytes>& values);

  // Lines whose sizes add up to exactly `bytes`, numbered on from the last
  // line made. Returns how many lines were made.
  size_t MakeLines(size_t bytes, std::vector<fixture::Bytes>& lines);

 private:
  uint32_t Next();
  int Below(int n);
  bool Chance(int percent) { return Below(100) < percent; }

  int PickVariable(Kind kind);
  std::string Words(size_t length, bool inverse);
  std::string NumberText();
  fixture::Bytes Number();
  fixture::Bytes StringConstant();
  fixture::Bytes Expression(int depth);
  fixture::Bytes Term(int depth);
  fixture::Bytes Function(int depth);
  fixture::Stmt Statement();
  fixture::Stmt DialectStatement();
  fixture::Bytes TextLine(int number, size_t size);
  int NextLineNumber();

  Basic basic;
  uint32_t state;
  int lineNumber = 0;
  std::vector<Kind> kinds;
};

}  // namespace bench
