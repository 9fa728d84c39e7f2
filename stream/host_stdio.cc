#include "stream/host_stdio.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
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

bool HostIsTerminal(FILE* stream) {
#ifdef _WIN32
  const int handle = _fileno(stream);
  return handle >= 0 && _isatty(handle);
#else
  const int handle = fileno(stream);
  return handle >= 0 && isatty(handle);
#endif
}
