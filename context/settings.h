// Module context/: what the stages of a run share: the options of the run,
// the listing sink, the message streams and the observer of tokens. Nothing
// here is global: the run makes each of them and hands them down. Uses
// atascii/ and dialect/.
//
// The run's options, as the command line gave them.
#pragma once

#include "dialect/dialect.h"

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
  bool batch = false;          // -batch: every program of the inputs into an output folder
  unsigned threads = 0;        // -j: the threads a batch lists on; 0 for the cores available
  bool tokenize = false;       // -tokenize: a text back to its program file
  bool json = false;           // -json: one JSON document of the run instead of its texts
  bool help = false;           // the usage was asked for
  bool quiet = false;          // -q: no banner and no "Done!" on standard error
  // The commands on disk images, one at most (app/image_commands.h).
  bool put = false;               // -put: host files copied into an image
  bool get = false;               // -get: files copied out of an image
  bool erase = false;             // -delete: a file of an image deleted
  const char* newKind = nullptr;  // -new KIND: a new image of that kind
};
