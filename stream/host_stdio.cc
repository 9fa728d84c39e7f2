#include "stream/host_stdio.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

void PrepareHostStandardStreams() {
#ifdef _WIN32
  // A stream that is not open has no mode to set.
  for (FILE* stream : {stdout, stderr}) {
    const int handle = _fileno(stream);
    if (handle >= 0) _setmode(handle, _O_BINARY);
  }
#else
  signal(SIGPIPE, SIG_IGN);
#endif
}
