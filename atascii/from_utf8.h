// UTF-8 text read back to Atari bytes: the way back from the plain and the
// terminal forms of utf8.h, for listings that a person or a program made.
//
// A character is the byte whose glyph it is (0x00-0x7F), or the inverse
// byte whose picture it is. "{inv}" flips the inverse state, ESC[7m sets it
// and ESC[27m clears it, so both forms read alike; in the inverse state a
// glyph gives its byte with bit 7 set. Printable ASCII that is no byte's
// glyph ("`", "{", "}", "~") gives its own code. Anything else, and
// malformed UTF-8, is a fault.
#pragma once

#include <cstddef>
#include <cstdint>

// One well-formed UTF-8 character at text[0..count) (no overlong form,
// surrogate or value past U+10FFFF): its length, and the code point in
// *point; 0 when the bytes are no such character.
size_t DecodeUtf8Char(const unsigned char* text, size_t count, char32_t* point);

// The byte 0x00-0x7F whose glyph is c, or -1.
int ByteOfGlyph(char32_t c);
// The byte from 0x80 up whose picture is c, or -1.
int ByteOfPicture(char32_t c);

struct Utf8TextFault {
  size_t offset;   // in the text, of the character that could not be read
  char32_t point;  // that character; 0 for malformed UTF-8
};

// Reads one line (no line feed in it) into out, which holds count bytes;
// *written gets the bytes' number. When columns is given, columns[i] is the
// number of characters before the one that gave out[i]. The inverse state
// starts clear and ends with the text. False, with *fault set, at the first
// character that is no Atari byte. With tabAsByte a TAB (U+0009), which a
// PC editor writes for blanks, gives the byte 0x09 instead of a fault.
bool AtasciiFromUtf8(const unsigned char* text, size_t count, unsigned char* out, size_t* written,
                     uint32_t* columns, Utf8TextFault* fault, bool tabAsByte = false);
