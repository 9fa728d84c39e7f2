// Windows has no handles of folders to walk from: each folder on the way
// is looked at by its path, and a reparse point (a link, a junction) among
// them is refused. The temporary file is made with CREATE_NEW, which fails
// on anything that stands at its name, a link included.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "stream/host_path.h"
#include "stream/safe_file.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], count);
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '/' || last == '\\' || last == ':' ? folder + name : folder + "/" + name;
}

std::string SystemReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
      return strerror(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return strerror(EEXIST);
    default:
      return strerror(EIO);
  }
}

// Whether `path` is a folder and no reparse point; *why says why not.
bool IsRealFolder(const std::string& path, std::string* why) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    *why = SystemReason(GetLastError());
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    *why = "'" + path + "' is a symbolic link, not followed";
    return false;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *why = strerror(ENOTDIR);
    return false;
  }
  return true;
}

// The folder that holds the last part of `path` under `folder`, each
// folder on the way checked (and made, with `make`); false with *why set.
bool WalkParent(const std::string& folder, const std::string& path, bool make, std::string* parent,
                std::string* leaf, std::string* why) {
  std::vector<std::string> parts = SlashedParts(path);
  if (parts.empty()) {
    *why = strerror(ENOENT);
    return false;
  }
  *parent = folder;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    *parent = Joined(*parent, parts[i]);
    if (make) CreateDirectoryW(Wide(*parent).c_str(), nullptr);
    if (!IsRealFolder(*parent, why)) return false;
  }
  *leaf = parts.back();
  return true;
}

}  // namespace

void CSafeFile::Release() {
  if (stream) fclose(stream);
  stream = nullptr;
  if (made) DeleteFileW(Wide(temporaryPath).c_str());
  made = false;
  located = false;
}

bool CSafeFile::Locate(const std::string& inFolder, const std::string& name) {
  Release();
  why.clear();
  located = WalkParent(inFolder, name, false, &folderPath, &leaf, &why);
  return located;
}

bool CSafeFile::MakeTemporary(const char* suffix, int tries, bool /*keepMode*/) {
  if (!located) return Fail(why.empty() ? strerror(EBADF) : why);
  int handle = -1;
  for (int attempt = 1; attempt <= tries && handle < 0; ++attempt) {
    temporaryLeaf = leaf + (attempt == 1 ? "" : "~" + std::to_string(attempt)) + suffix;
    temporaryPath = Joined(folderPath, temporaryLeaf);
    HANDLE file = CreateFileW(Wide(temporaryPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return Fail(SystemReason(error));
      continue;
    }
    handle = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (handle < 0) {
      CloseHandle(file);
      DeleteFileW(Wide(temporaryPath).c_str());
      return Fail(strerror(EMFILE));
    }
  }
  if (handle < 0) return Fail("'" + temporaryPath + "' is in the way");
  made = true;
  stream = _fdopen(handle, "wb");
  if (!stream) {
    _close(handle);
    return Fail(strerror(ENOMEM));
  }
  return true;
}

bool CSafeFile::Close() {
  if (!stream) return Fail(why.empty() ? strerror(EBADF) : why);
  const bool failed = ferror(stream) != 0;
  const int closed = fclose(stream);
  stream = nullptr;
  if (failed || closed != 0) {
    why = strerror(EIO);
    return false;
  }
  return true;
}

bool CSafeFile::Rename() {
  if (!made || stream) return Fail(why.empty() ? strerror(EBADF) : why);
  const std::string target = Joined(folderPath, leaf);
  if (!MoveFileExW(Wide(temporaryPath).c_str(), Wide(target).c_str(), MOVEFILE_REPLACE_EXISTING))
    return Fail(SystemReason(GetLastError()));
  made = false;
  return true;
}

void CSafeFile::Discard() { Release(); }

void CSafeFile::RemoveTemporary() const {
  if (made) DeleteFileW(Wide(temporaryPath).c_str());
}

bool MakeFolderUnder(const std::string& folder, const std::string& relative, std::string* why) {
  std::string parent, leaf;
  if (!WalkParent(folder, relative, true, &parent, &leaf, why)) return false;
  const std::string path = Joined(parent, leaf);
  CreateDirectoryW(Wide(path).c_str(), nullptr);
  return IsRealFolder(path, why);
}
