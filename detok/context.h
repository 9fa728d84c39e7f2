// What the walk of a range's lines reads and writes, built by its caller
// for each range: the names and token actions of the run, the listing, the
// messages, an observer of the tokens and the forms of the line.
#pragma once

#include <cstdint>
#include <vector>

#include "context/findings.h"
#include "context/listing.h"
#include "context/messages.h"
#include "context/observer.h"
#include "detok/indentation.h"
#include "detok/token_texts.h"

struct DecodeContext {
  CTokenTexts& texts;  // the dialect, its tables and the forms of the names, too
  CListing& listing;
  CMessages& messages;
  CTokenObserver* observer = nullptr;  // when set, told every token read
  CFindings* findings = nullptr;       // when set, told every line and its text
  // When set, gets the number of each line whose text copied out of the
  // program holds a line feed: where listed lines end with one, it breaks
  // the line, so -tokenize cannot read it back.
  std::vector<unsigned>* lineFeedLines = nullptr;
  bool verbose = false;      // offset annotations in the lines
  bool atariOutput = false;  // lines end with 0x9B
  bool noInverse = false;    // REM and DATA text without bit 7
  // The file has extended-memory banks (program/layout.h): its lines
  // numbered kHiddenLine are not listed.
  bool fileHasBanks = false;
  CBlockIndent indent{};     // Turbo Basic's LIST indentation through the range
  uint32_t linesListed = 0;  // lines the walk listed whole
};
