#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include "stream/host_file.h"

namespace {

// The command line came in as UTF-16 and was made UTF-8 for the rest of
// the tool; names go back to UTF-16 for the system.
std::wstring Wide(const char* utf8) {
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], count);
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

void Describe(const struct _stat64& status, HostFileInfo* info) {
  const unsigned type = status.st_mode & _S_IFMT;
  info->kind = type == _S_IFREG   ? HostFileKind::kRegular
               : type == _S_IFDIR ? HostFileKind::kDirectory
                                  : HostFileKind::kOther;
  info->size = static_cast<int64_t>(status.st_size);
  info->links = status.st_nlink > 0 ? static_cast<uint64_t>(status.st_nlink) : 1;
  info->readOnly = (status.st_mode & _S_IWRITE) == 0;
}

// The volume and the file's number on it, which every name of one file
// shares; false when there is no such file.
bool Identity(HANDLE file, BY_HANDLE_FILE_INFORMATION* identity) {
  return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, identity);
}

}  // namespace

bool HostFileInfoOf(const char* path, HostFileInfo* info) {
  struct _stat64 status;
  if (_wstat64(Wide(path).c_str(), &status) != 0) return false;
  Describe(status, info);
  return true;
}

// The read-only attribute is what stops a write here, which the file's
// information already holds.
bool HostMayWrite(const char* path) {
  HostFileInfo info;
  return !HostFileInfoOf(path, &info) || !info.readOnly;
}

bool HostEntryInfoOf(const char* path, HostFileInfo* info) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    *info = HostFileInfo();
    info->kind = HostFileKind::kLink;
    return true;
  }
  if (!HostFileInfoOf(path, info)) return false;
  // The number of names is the file's own, not what _wstat64 makes up.
  HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION found;
  if (Identity(file, &found)) info->links = found.nNumberOfLinks;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return true;
}

bool HostHandleInfoOf(int handle, HostFileInfo* info) {
  struct _stat64 status;
  if (handle < 0 || _fstat64(handle, &status) != 0) return false;
  Describe(status, info);
  return true;
}

int HostOpenForReading(const char* path) { return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY); }

int HostCreateForWriting(const char* path) {
  return _wopen(Wide(path).c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

void HostClose(int handle) { _close(handle); }

// Windows has no read at an offset that leaves the offset alone: the
// offset is put back after the read.
int64_t HostReadAt(int handle, void* buffer, size_t count, int64_t offset) {
  const int64_t was = _lseeki64(handle, 0, SEEK_CUR);
  if (was < 0 || _lseeki64(handle, offset, SEEK_SET) < 0) return -1;
  const int got = _read(handle, buffer, static_cast<unsigned>(count));
  _lseeki64(handle, was, SEEK_SET);
  return got;
}

FILE* HostCreateStream(const char* path) { return _wfopen(Wide(path).c_str(), L"wb"); }

FILE* HostCreateNewStream(const char* path) {
  const int handle =
      _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (handle < 0) return nullptr;
  FILE* stream = _fdopen(handle, "wb");
  if (!stream) _close(handle);
  return stream;
}

bool HostReplaceFile(const char* from, const char* to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool HostRemoveFile(const char* path) { return _wremove(Wide(path).c_str()) == 0; }

bool HostIsSameFile(const char* path, int handle) {
  if (handle < 0) return false;
  // Opened for no access at all, only to be asked who it is; a directory
  // opens only with backup semantics.
  HANDLE target = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION a, b;
  const bool known = Identity(target, &a);
  if (target != INVALID_HANDLE_VALUE) CloseHandle(target);
  if (!known || !Identity(reinterpret_cast<HANDLE>(_get_osfhandle(handle)), &b)) return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

bool HostIdentityOf(const char* path, HostFileIdentity* identity) {
  HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION found;
  const bool known = Identity(file, &found);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!known) return false;
  identity->volume = found.dwVolumeSerialNumber;
  identity->number = (uint64_t{found.nFileIndexHigh} << 32) | found.nFileIndexLow;
  return true;
}

bool HostListFolder(const char* path, std::vector<HostFolderEntry>* entries) {
  std::wstring pattern = Wide(path);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
    HostFolderEntry found;
    found.name = HostUtf8(data.cFileName);
    const DWORD attributes = data.dwFileAttributes;
    found.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? HostFileKind::kLink
                 : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? HostFileKind::kDirectory
                 : (attributes & FILE_ATTRIBUTE_DEVICE)      ? HostFileKind::kOther
                                                             : HostFileKind::kRegular;
    entries->push_back(found);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return true;
}

bool HostMakeFolder(const char* path) {
  const std::wstring wide = Wide(path);
  if (_wmkdir(wide.c_str()) == 0) return true;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string HostUtf8(const wchar_t* wide) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string utf8(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], count, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(count - 1));
  return utf8;
}
