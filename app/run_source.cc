#include "app/run_source.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "app/listing_guard.h"
#include "stream/host_file.h"

bool CRunSource::Open(const char* path, bool salvage, CMessages& messages, bool throughHandle) {
  // Reading it whole to tell would take all memory, and it is no program.
  int64_t size = 0;
  if (IsFarBeyondAnyProgram(path, &size)) {
    messages.Report("Input file '%s' is %lld bytes, far more than any BASIC program holds; not listed\n",
                    path, static_cast<long long>(size));
    return false;
  }
  errno = 0;
  if (!throughHandle && memory.Open(path)) {
    stream = &memory;
    length = memory.GetLength();
    handle = memory.GetHandle();
  } else if (disk.Open(path)) {
    stream = &disk;
    length = disk.GetLength();
    handle = disk.GetHandle();
  } else {
    const int reason = errno;
    // A path that names a file, even one that cannot be read, is that file.
    HostFileInfo info;
    std::string imagePath, innerPath;
    if (HostFileInfoOf(path, &info) || !SplitImagePath(path, &imagePath, &innerPath)) {
      missing = true;
      messages.Report("Can't open input file '%s'\n", path);
      if (HostFileInfoOf(path, &info) && info.kind == HostFileKind::kDirectory) {
        messages.Hint("it is a folder: -batch lists every program in a folder");
      } else if (reason) {
        messages.Hint("the system says: %s", strerror(reason));
      }
      return false;
    }
    inImage = true;
    return image.Open(imagePath, innerPath, salvage, messages);
  }
  const CMemFile* held = stream == &memory ? &memory : nullptr;
  if (!IsDiskImageSource(path, held, handle)) return true;
  inImage = true;
  return image.Open(path, "", salvage, messages, held);
}

CGenFile& CRunSource::Program() { return inImage ? static_cast<CGenFile&>(image.Program()) : *stream; }

int32_t CRunSource::Length() { return inImage ? image.Program().GetLength() : length; }
