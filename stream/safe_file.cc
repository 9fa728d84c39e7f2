#include "stream/safe_file.h"

// What every system's file does alike; the calls that make, rename and
// remove it are each system's own (safe_file_posix.cc, safe_file_windows.cc).

CSafeFile::~CSafeFile() { Discard(); }

bool CSafeFile::Fail(const std::string& reason) {
  why = reason;
  Release();
  return false;
}
