#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "stream/host_file.h"

namespace {

void Describe(const struct stat& status, HostFileInfo* info) {
  info->kind = S_ISREG(status.st_mode)   ? HostFileKind::kRegular
               : S_ISDIR(status.st_mode) ? HostFileKind::kDirectory
                                         : HostFileKind::kOther;
  info->size = static_cast<int64_t>(status.st_size);
  info->links = static_cast<uint64_t>(status.st_nlink);
  // No write bit at all stops everyone but the system's administrator,
  // whom the file's owner meant to stop too.
  info->readOnly = (status.st_mode & 0222) == 0;
}

}  // namespace

bool HostFileInfoOf(const char* path, HostFileInfo* info) {
  struct stat status;
  if (::stat(path, &status) != 0) return false;
  Describe(status, info);
  return true;
}

bool HostMayWrite(const char* path) { return ::access(path, W_OK) == 0 || errno != EACCES; }

bool HostEntryInfoOf(const char* path, HostFileInfo* info) {
  struct stat status;
  if (::lstat(path, &status) != 0) return false;
  Describe(status, info);
  if (S_ISLNK(status.st_mode)) info->kind = HostFileKind::kLink;
  return true;
}

bool HostHandleInfoOf(int handle, HostFileInfo* info) {
  struct stat status;
  if (::fstat(handle, &status) != 0) return false;
  Describe(status, info);
  return true;
}

int HostOpenForReading(const char* path) { return ::open(path, O_RDONLY); }

int HostCreateForWriting(const char* path) { return ::open(path, O_RDWR | O_CREAT | O_TRUNC, 0600); }

void HostClose(int handle) { ::close(handle); }

int64_t HostReadAt(int handle, void* buffer, size_t count, int64_t offset) {
  return ::pread(handle, buffer, count, static_cast<off_t>(offset));
}

// "b" changes nothing here; it is there for the systems where it does.
FILE* HostCreateStream(const char* path) { return ::fopen(path, "wb"); }

FILE* HostCreateNewStream(const char* path) {
  const int handle = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (handle < 0) return nullptr;
  FILE* stream = ::fdopen(handle, "wb");
  if (!stream) ::close(handle);
  return stream;
}

bool HostReplaceFile(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool HostRemoveFile(const char* path) { return ::unlink(path) == 0; }

bool HostIsSameFile(const char* path, int handle) {
  struct stat target, source;
  if (::stat(path, &target) != 0 || ::fstat(handle, &source) != 0) return false;
  return target.st_dev == source.st_dev && target.st_ino == source.st_ino;
}

bool HostIdentityOf(const char* path, HostFileIdentity* identity) {
  struct stat status;
  if (::stat(path, &status) != 0) return false;
  identity->volume = static_cast<uint64_t>(status.st_dev);
  identity->number = static_cast<uint64_t>(status.st_ino);
  return true;
}

bool HostListFolder(const char* path, std::vector<HostFolderEntry>* entries) {
  DIR* folder = ::opendir(path);
  if (!folder) return false;
  const int handle = ::dirfd(folder);
  while (const struct dirent* entry = ::readdir(folder)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    HostFolderEntry found;
    found.name = entry->d_name;
    struct stat status;
    if (::fstatat(handle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
      HostFileInfo info;
      Describe(status, &info);
      found.kind = S_ISLNK(status.st_mode) ? HostFileKind::kLink : info.kind;
    }
    entries->push_back(found);
  }
  ::closedir(folder);
  return true;
}

bool HostMakeFolder(const char* path) {
  if (::mkdir(path, 0777) == 0) return true;
  struct stat status;
  return errno == EEXIST && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
