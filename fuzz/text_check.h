// What a listing made with -utf8 or -ansi must be, whatever the program
// held: well-formed UTF-8 with no control character but the line feed; on
// a terminal also ESC[7m and ESC[27m, each run of reverse video closed on
// its line.
#pragma once

#include <string>

bool IsCleanUtf8Listing(const std::string& listing, bool terminal);
