// Standard output and error as a listing needs them on this host: the bytes
// pass as written (on Windows they would otherwise get a CR before every
// line feed), and a write to a closed pipe fails as a write instead of
// ending the process (POSIX's SIGPIPE).
#pragma once

#include <cstdio>

void PrepareHostStandardStreams();

// Whether the stream is a terminal, where a line may be rewritten.
bool HostIsTerminal(FILE* stream);
