// Atari text written as UTF-8, one text at a time: a string constant's
// characters, a REM, DATA or syntax-error text, a variable name.
//
// A byte below 0x80 is its glyph. A run of bytes from 0x80 up (inverse
// video) never outlasts its text:
//   plain     the pictures of its bytes when every byte has one, else
//             "{inv}", the glyphs of byte & 0x7F, "{inv}"
//   terminal  the glyphs of byte & 0x7F between ESC[7m and ESC[27m
// No byte becomes a control character or "{", so the plain form reads back
// to the bytes one character at a time.
#pragma once

#include <cstddef>

// What one text of `count` bytes may need in `out`, in either form: at most
// 14 bytes per byte (a lone inverse byte with its two markers), and 3 bytes
// the encoders may store past what they count.
constexpr size_t AtasciiUtf8Room(size_t count) { return 14 * count + 3; }

// Both return the number of bytes written to `out`.
size_t AtasciiToPlain(const unsigned char* text, size_t count, char* out);
size_t AtasciiToTerminal(const unsigned char* text, size_t count, char* out);
