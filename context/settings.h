// Module context/: what every stage of a run shares: the run settings, the
// dialect names, the listing sink and the two message streams. Uses atascii/.
//
// The run-wide options and state that every stage reads.
#pragma once

#include "dialect/dialect.h"

class CListing;
class CTokenObserver;

// How text copied out of the program reaches the listing.
enum TextForm {
  AtasciiBytes,  // as the Atari stored it
  Utf8Plain,     // "-utf8": UTF-8, inverse video as pictures or "{inv}" markers
  Utf8Terminal,  // "-ansi": UTF-8, inverse video as reverse video on a terminal
};

struct RunSettings {
  Dialect dialect = AtariBasic;
  bool verbose = false;      // offset annotations in the listed lines
  bool atariOutput = false;  // binary listing, lines end with 0x9B
  bool fullOutput = true;    // banner, summary, variable table and headings
  bool noInverse = false;    // clear bit 7 of REM and DATA text
  bool listForm = false;     // program lines as the interpreter's own LIST prints them
  TextForm textForm = AtasciiBytes;
  bool detectDialect = false;  // -auto: the dialect is found from the program before listing
  bool salvage = false;        // list what a cut or inconsistent file holds instead of refusing it
  bool ErrorsFound = false;    // damage or unknown content was met
  CListing* output = nullptr;
  DialectTables tables{};
  bool quiet = false;                  // messages are dropped: a pass that judges, not lists
  CTokenObserver* observer = nullptr;  // when set, told every token the decoders read
};

RunSettings& Settings();

// Back to the defaults, so that one process can list many programs.
void ResetRunSettings();
