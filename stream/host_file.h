// Files of the host system by the names the user gave: the one place that
// knows how this system names, opens and compares files. On Windows a name
// is UTF-8 and reaches the system through its wide-character calls, and
// every file is opened in binary mode, so that its bytes are read and
// written as they are. host_file_posix.cc and host_file_windows.cc are the
// two implementations; the build takes the one of its system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// kLink only where links are not followed: an entry of a folder listing,
// HostEntryInfoOf.
enum class HostFileKind { kRegular, kDirectory, kOther, kLink };

struct HostFileInfo {
  HostFileKind kind = HostFileKind::kOther;
  int64_t size = 0;
  uint64_t links = 1;     // the names the file has (hard links)
  bool readOnly = false;  // no one may write it (no write permission at all)
};

// False when the path names nothing that can be looked at.
bool HostFileInfoOf(const char* path, HostFileInfo* info);
// Whether this user may write the file `path` names (true where that cannot
// be told): asked apart, where it matters, as it costs a call of its own.
bool HostMayWrite(const char* path);
// The same of the name itself: a symbolic link (on Windows any reparse
// point) is kLink, not followed.
bool HostEntryInfoOf(const char* path, HostFileInfo* info);
// False when the handle is not open.
bool HostHandleInfoOf(int handle, HostFileInfo* info);

// Read-only; -1 when the file cannot be opened.
int HostOpenForReading(const char* path);
// Read and write, created or truncated, owner read and write only; -1 when
// it cannot be.
int HostCreateForWriting(const char* path);
void HostClose(int handle);
// Up to `count` bytes from `offset` on, the handle's own offset left where
// it was; how many were read, or -1.
int64_t HostReadAt(int handle, void* buffer, size_t count, int64_t offset);

// A stream to write a file, created or truncated; null when it cannot be.
FILE* HostCreateStream(const char* path);
// A stream to write a file that is not there yet, which others may read;
// null when it cannot be made, also when the path names a file already.
FILE* HostCreateNewStream(const char* path);
// Puts the file `from` in the place of `to`, replacing a file there in one
// step; false when it cannot.
bool HostReplaceFile(const char* from, const char* to);
// False when the file cannot be removed.
bool HostRemoveFile(const char* path);

// Whether path names the file open on handle: the same path, another
// spelling of it, a link to it.
bool HostIsSameFile(const char* path, int handle);

// What tells one file from another, whatever name leads to it: its volume
// and its number there. False when the path names nothing.
struct HostFileIdentity {
  uint64_t volume = 0;
  uint64_t number = 0;
  bool operator==(const HostFileIdentity& other) const {
    return volume == other.volume && number == other.number;
  }
};
bool HostIdentityOf(const char* path, HostFileIdentity* identity);

// One entry of a folder as the folder holds it: a symbolic link (on
// Windows any reparse point: a link, a junction) is kLink, not followed.
struct HostFolderEntry {
  std::string name;
  HostFileKind kind = HostFileKind::kOther;
};
// The entries of a folder, without "." and "..", in no particular order;
// false when it cannot be read.
bool HostListFolder(const char* path, std::vector<HostFolderEntry>* entries);

// Makes the folder (its parent must exist); true also when it is one already.
bool HostMakeFolder(const char* path);

#ifdef _WIN32
// A name the system gave in UTF-16, as the UTF-8 the rest of the tool takes.
std::string HostUtf8(const wchar_t* wide);
#endif
