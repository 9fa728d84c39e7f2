#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "stream/host_path.h"
#include "stream/safe_file.h"

namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The handle of `part` in the folder `at`, which must be a folder and no
// link; -1 with *why set otherwise. With `make`, made first when missing.
int EnterFolder(int at, const std::string& part, const std::string& shown, bool make, std::string* why) {
  if (make && ::mkdirat(at, part.c_str(), 0777) != 0 && errno != EEXIST) {
    *why = strerror(errno);
    return -1;
  }
  const int handle = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (handle >= 0) return handle;
  const int reason = errno;
  struct stat status;
  if (::fstatat(at, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
    *why = "'" + shown + "' is a symbolic link, not followed";
  } else {
    *why = strerror(reason);
  }
  return -1;
}

// The handle of the folder that holds the last part of `path` under
// `folder`, walked part by part; the last part in *leaf and the folder as
// a message shows it in *shown. -1 with *why set when a folder on the way
// is missing (made, with `make`) or a link.
int OpenParent(const std::string& folder, const std::string& path, bool make, std::string* leaf,
               std::string* shown, std::string* why) {
  std::vector<std::string> parts = SlashedParts(path);
  if (parts.empty()) {
    *why = strerror(ENOENT);
    return -1;
  }
  int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    *why = strerror(errno);
    return -1;
  }
  *shown = folder;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    *shown = Joined(*shown, parts[i]);
    const int next = EnterFolder(handle, parts[i], *shown, make, why);
    ::close(handle);
    if (next < 0) return -1;
    handle = next;
  }
  *leaf = parts.back();
  return handle;
}

}  // namespace

void CSafeFile::Release() {
  if (stream) fclose(stream);
  stream = nullptr;
  if (made) ::unlinkat(folder, temporaryLeaf.c_str(), 0);
  made = false;
  if (folder >= 0) ::close(folder);
  folder = -1;
}

bool CSafeFile::Locate(const std::string& inFolder, const std::string& name) {
  Release();
  why.clear();
  folder = OpenParent(inFolder, name, false, &leaf, &folderPath, &why);
  return folder >= 0;
}

bool CSafeFile::MakeTemporary(const char* suffix, int tries, bool keepMode) {
  if (folder < 0) return Fail(why.empty() ? strerror(EBADF) : why);
  int handle = -1;
  for (int attempt = 1; attempt <= tries && handle < 0; ++attempt) {
    temporaryLeaf = leaf + (attempt == 1 ? "" : "~" + std::to_string(attempt)) + suffix;
    temporaryPath = Joined(folderPath, temporaryLeaf);
    // O_EXCL: whatever stands at the name, a link or a FIFO included, is
    // left alone and not opened.
    handle =
        ::openat(folder, temporaryLeaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0 && errno != EEXIST) return Fail(strerror(errno));
  }
  if (handle < 0) return Fail("'" + temporaryPath + "' is in the way");
  made = true;
  struct stat old;
  if (keepMode && ::fstatat(folder, leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
    ::fchmod(handle, old.st_mode & 0777);
  stream = ::fdopen(handle, "wb");
  if (!stream) {
    const int reason = errno;
    ::close(handle);
    return Fail(strerror(reason));
  }
  return true;
}

bool CSafeFile::Close() {
  if (!stream) return Fail(why.empty() ? strerror(EBADF) : why);
  const bool failed = ferror(stream) != 0;
  const int written = errno;
  const int closed = fclose(stream);
  const int reason = errno;
  stream = nullptr;
  if (failed || closed != 0) {
    why = strerror(failed ? (written ? written : EIO) : reason);
    return false;
  }
  return true;
}

bool CSafeFile::Rename() {
  if (!made || stream) return Fail(why.empty() ? strerror(EBADF) : why);
  if (::renameat(folder, temporaryLeaf.c_str(), folder, leaf.c_str()) != 0) return Fail(strerror(errno));
  made = false;
  Release();
  return true;
}

void CSafeFile::Discard() { Release(); }

void CSafeFile::RemoveTemporary() const {
  if (made) ::unlinkat(folder, temporaryLeaf.c_str(), 0);
}

bool MakeFolderUnder(const std::string& folder, const std::string& relative, std::string* why) {
  std::string leaf, shown;
  const int parent = OpenParent(folder, relative, true, &leaf, &shown, why);
  if (parent < 0) return false;
  const int made = EnterFolder(parent, leaf, Joined(shown, leaf), true, why);
  ::close(parent);
  if (made < 0) return false;
  ::close(made);
  return true;
}
