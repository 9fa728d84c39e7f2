// The lines the lister writes into a listing besides the program's own,
// which the tokenizer passes over without a report:
//   Dupped varname: NAME          a name the file's table holds twice
//   LINE FRAGMENT***NOTE (XXXX)   a range stopped by damage: what the line
//                                 gave before it, then the note
//   hint: TEXT                    a hint, where the messages and the
//                                 listing went to one place
// A note ends with a line feed in every text form of the listing, also
// where the program's lines end with 0x9B.
#pragma once

#include <cstddef>
#include <cstdint>

// How many bytes of text[0..length) the lister's notes at its start take:
// all of them when the text is a note, and, where a line feed may stand
// inside a line (the Atari's own line ends), each note up to and including
// the line feed that ends it; 0 when the text begins with none.
size_t ListerNotesLength(const uint8_t* text, size_t length, bool lineFeedsInside);
