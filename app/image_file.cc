#include "app/image_file.h"

#include <cstdio>

#include "stream/host_file.h"
#include "stream/host_path.h"
#include "stream/safe_file.h"

namespace {

// No disk image this tool reads comes near it: 65535 sectors of 256 bytes.
const int64_t kLargestImage = int64_t{32} << 20;

const char kThere[] = "a file of that name is there already";

bool ReadAll(const std::string& path, int64_t size, std::vector<uint8_t>* bytes) {
  const int handle = HostOpenForReading(path.c_str());
  if (handle < 0) return false;
  bytes->assign(static_cast<size_t>(size), 0);
  int64_t got = 0;
  while (got < size) {
    const int64_t part = HostReadAt(handle, bytes->data() + got, static_cast<size_t>(size - got), got);
    if (part <= 0) break;
    got += part;
  }
  // One more byte would say that the file grew meanwhile.
  uint8_t more;
  const bool whole = got == size && HostReadAt(handle, &more, 1, got) == 0;
  HostClose(handle);
  return whole;
}

// Where a user's path splits into its folder, taken as named, and its name.
void Split(const std::string& path, std::string* folder, std::string* name) {
  size_t split = path.size();
  while (split > HostDriveEnd(path) && !HostIsSeparator(path[split - 1])) --split;
  *folder = path.substr(0, split);
  *name = path.substr(split);
}

// The temporary file with the bytes in it, flushed; false with the reason.
bool WriteTemporary(CSafeFile& out, const std::string& folder, const std::string& name, const uint8_t* data,
                    size_t size, bool keepMode, std::string* why) {
  if (!out.Create(folder, name, ".tmp", 100, keepMode)) {
    *why = "no file can be made beside it: " + out.Why();
    return false;
  }
  // An empty file has no bytes to point at, which fwrite may not be given.
  if ((size == 0 || fwrite(data, 1, size, out.Stream()) == size) && fflush(out.Stream()) == 0) return true;
  out.Discard();
  *why = "writing it failed";
  return false;
}

// Renames the temporary file into place; a fresh one only where nothing
// stands at the name.
bool Place(CSafeFile& out, const std::string& path, PutAt at, std::string* why) {
  HostFileInfo info;
  if (at == PutAt::kFresh && HostEntryInfoOf(path.c_str(), &info)) {
    out.Discard();
    *why = kThere;
    return false;
  }
  if (out.Commit()) return true;
  *why = "it cannot be put in place: " + out.Why();
  return false;
}

}  // namespace

bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* why) {
  HostFileInfo info;
  // The new image takes the old one's name: a link there would be
  // replaced, not written through, and another name of the file would
  // keep the old bytes.
  if (HostEntryInfoOf(path.c_str(), &info) && info.kind == HostFileKind::kLink) {
    *why = "it is a symbolic link, not written through";
    return false;
  }
  if (!HostFileInfoOf(path.c_str(), &info) || info.kind != HostFileKind::kRegular) {
    *why = "not a regular file";
    return false;
  }
  if (info.links > 1) {
    *why = "it has other hard links";
    return false;
  }
  if (info.size > kLargestImage) {
    *why = std::to_string(info.size) + " bytes, larger than any disk image";
    return false;
  }
  if (!HostMayWrite(path.c_str())) {
    *why = "it is read-only";
    return false;
  }
  if (!ReadAll(path, info.size, bytes)) {
    *why = "it cannot be read whole";
    return false;
  }
  return true;
}

bool ReadHostFile(const std::string& path, int64_t most, std::vector<uint8_t>* bytes, std::string* why) {
  HostFileInfo info;
  if (!HostFileInfoOf(path.c_str(), &info) || info.kind != HostFileKind::kRegular) {
    *why = "not a regular file";
    return false;
  }
  if (info.size > most) {
    *why = "too large";
    return false;
  }
  if (!ReadAll(path, info.size, bytes)) {
    *why = "it cannot be read whole";
    return false;
  }
  return true;
}

bool WriteImageFile(const std::string& path, const std::vector<uint8_t>& bytes, DiskImageKind kind,
                    const DiskContents& expected, PutAt at, std::string* why) {
  std::string folder, name;
  Split(path, &folder, &name);
  CSafeFile out;
  if (!WriteTemporary(out, folder, name, bytes.data(), bytes.size(), at == PutAt::kReplacing, why))
    return false;
  // Read back as the reading side reads any image.
  std::vector<uint8_t> back;
  std::string fault;
  const bool same = ReadAll(out.TemporaryPath(), static_cast<int64_t>(bytes.size()), &back) && back == bytes;
  if (!same || !CheckDiskImage(back.data(), back.size(), kind, expected, &fault)) {
    out.Discard();
    *why = same ? "read back, " + fault : "it reads back otherwise than it was written";
    return false;
  }
  return Place(out, path, at, why);
}

bool WriteMadeFile(const std::string& folder, const std::string& path, const uint8_t* data, size_t size,
                   PutAt at, std::string* why) {
  CSafeFile out;
  const std::string shown =
      folder.empty() ? path : folder + (HostIsSeparator(folder.back()) ? "" : "/") + path;
  return WriteTemporary(out, folder, path, data, size, false, why) && Place(out, shown, at, why);
}
