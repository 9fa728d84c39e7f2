// A file the tool makes, written whole or not at all: made exclusively
// under a temporary name beside its target, so that nothing that stands at
// that name already (a symbolic link, a FIFO, a device, another file) is
// opened, and renamed into place once complete, so that the target holds
// either what it held or the whole new file.
//
// The target is named as a folder the user gave, which is taken as named
// (a link there is followed, as the user chose it), and a path under it,
// its parts joined by "/", whose folders must be real folders: a link
// among them is refused, never followed, so that nothing is written
// outside the folder given. On POSIX systems the folders are walked from
// their handles, so that a link put in place meanwhile is refused too.
//
// The object is used by one thread; RemoveTemporary may be called from
// another while the owner waits (see app/batch_cleanup.h).
#pragma once

#include <cstdio>
#include <string>

class CSafeFile {
 public:
  CSafeFile() {}
  // A temporary file not committed is removed.
  ~CSafeFile();
  CSafeFile(const CSafeFile&) = delete;
  CSafeFile& operator=(const CSafeFile&) = delete;

  // Makes the temporary file for `name` under `folder` ("" for the
  // working folder): `name` + `suffix`, or, when something stands there
  // and `tries` allows, `name` + "~2" + `suffix`, "~3" and on. With
  // `keepMode`, a regular file at `name` gives the new file its
  // permissions. False, with Why() set, when it cannot be made: a folder
  // of `name` is a link or missing, the system refuses, or every name
  // tried is taken.
  bool Create(const std::string& folder, const std::string& name, const char* suffix, int tries = 1,
              bool keepMode = false) {
    return Locate(folder, name) && MakeTemporary(suffix, tries, keepMode);
  }
  // The same in two steps: the folder walked to, then the file made there,
  // so that a caller may hold a lock over the making alone.
  bool Locate(const std::string& folder, const std::string& name);
  bool MakeTemporary(const char* suffix, int tries = 1, bool keepMode = false);

  // Where to write, once made; null otherwise.
  FILE* Stream() const { return stream; }
  // The folder and the name the temporary file has, as a message shows it.
  const std::string& TemporaryPath() const { return temporaryPath; }

  // Closes the stream and renames the file into place, replacing whatever
  // stands at `name` (a link there is replaced, not followed). False, with
  // Why() set and the temporary file removed, when a write or the rename
  // failed.
  bool Commit() {
    if (Close()) return Rename();
    Discard();
    return false;
  }
  // The same in two steps: the stream closed (false, with Why() set, when
  // a write failed; the temporary file stays until Discard), then the file
  // renamed into place.
  bool Close();
  bool Rename();
  // Closes the stream and removes the temporary file.
  void Discard();
  // Only removes the temporary file's name, its stream left alone: for a
  // run that ends at once, from any thread.
  void RemoveTemporary() const;

  const std::string& Why() const { return why; }

 private:
  bool Fail(const std::string& reason);
  void Release();

  std::string folderPath;     // the folder the file goes into, as a message shows it
  int folder = -1;            // its handle, where the system has one
  bool located = false;       // Locate found the folder, where the system gives no handle
  std::string leaf;           // the file's own name in it
  std::string temporaryLeaf;  // the temporary file's
  std::string temporaryPath;
  FILE* stream = nullptr;
  bool made = false;  // a temporary file stands, not yet renamed
  std::string why;
};

// Makes the folder `relative` (parts joined by "/") under `folder`, and
// the folders it lies in, none of them through a link. True also when
// they are folders already; false, with *why set, when one cannot be made
// or is a link.
bool MakeFolderUnder(const std::string& folder, const std::string& relative, std::string* why);
