// The tokenizer run in memory, for the tests: the text in, the program
// file's parts and the messages out, as standard error would show them
// for a text named "p.txt".
#pragma once

#include <string>

#include "support/program_builder.h"
#include "tokenize/tokenize.h"

namespace fixture {

struct Tokenized {
  bool made = false;
  TokenizedProgram program;
  std::string messages;
  Bytes names;      // the name table, its closing byte included
  Bytes values;     // the value table
  Bytes code;       // the program lines
  Bytes immediate;  // the immediate-mode line
};

Tokenized TokenizeString(const std::string& text, Dialect dialect = AtariBasic,
                         TextLayout layout = TextLayout::kAtascii, bool detect = false,
                         const std::string& saveName = "D:PROG.BAS");

}  // namespace fixture
