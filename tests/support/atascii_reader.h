// Reads UTF-8 listings back to the bytes a raw listing holds, through the
// glyph table: the test side of "-utf8" and "-ansi".
#pragma once

#include <string>
#include <vector>

namespace fixture {

// The code points of well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF); false at the first bad sequence.
bool DecodeUtf8(const std::string& text, std::u32string& points);

// Maps a listing back, one character at a time. Plain form: "{inv}" flips
// the inverse state; terminal form: ESC[7m sets it and ESC[27m clears it.
// A picture is its inverse byte (plain form, outside a run), a glyph is its
// byte with bit 7 set in a run, any other printable ASCII character and the
// line feed are themselves (text the tool writes), and a run must end before
// its line does. Returns "" and fills `bytes`, or says what was wrong where.
std::string ReadBack(const std::string& listing, bool terminal, std::string& bytes);

// Runs the tool with `args` as given, with "-utf8" and with "-ansi", and
// checks that both UTF-8 listings hold no control character but the line
// feed (and, on a terminal, the two reverse-video switches), read back to the
// raw listing byte for byte, and come with the same messages and status.
// Returns "" or what was wrong.
std::string CheckTextForms(const std::vector<std::string>& args);

}  // namespace fixture
