/*
 * Finds out whether a source is a disk image, splits paths that reach into one, and opens the
 * image with the file asked for. ImageSource::Open runs in stages: Read gets the image's bytes,
 * then the directory is read, then the inner path is looked up and its file read into `program`.
 * Each stage needs the one before, and a failure is reported where it happens.
 */
#include "app/image_source.h"

#include "disk/lookup.h"
#include "disk/report.h"
#include "stream/host_file.h"
#include "stream/host_path.h"

bool IsDiskImageSource(const char* path, const CMemFile* held, int handle) {
  if (held) {
    const size_t size = static_cast<size_t>(held->GetLength());
    return DiskImageKindOf(path, held->Data(), size) != DiskImageKind::kNone;
  }
  HostFileInfo info;
  // Only a regular file is looked at: bytes taken from a pipe would be lost to whoever reads it
  // next.
  if (!HostHandleInfoOf(handle, &info) || info.kind != HostFileKind::kRegular) return false;
  uint8_t head[2];
  // Two bytes are enough for the signature. An empty file gives 0, which is no failure, as its
  // name can still mark it as an image.
  int64_t got = HostReadAt(handle, head, sizeof head, 0);
  if (got < 0) return false;
  return DiskImageKindOf(path, head, static_cast<size_t>(got)) != DiskImageKind::kNone;
}

bool SplitImagePath(const std::string& source, std::string* image, std::string* inner) {
  // A drive's ":" is part of the image's path.
  const size_t from = HostDriveEnd(source);
  // With "disks:old.atr:GAME", where "disks" names nothing, the first ":" is passed over and the
  // second gives the image "disks:old.atr" and the inner path "GAME". A ":" at the very end gives
  // an empty inner path, which stands for the directory. Without a match neither output is
  // touched.
  for (size_t colon = source.find(':', from); colon != std::string::npos;
       colon = source.find(':', colon + 1)) {
    const std::string left = source.substr(0, colon);
    HostFileInfo info;
    if (left.empty() || !HostFileInfoOf(left.c_str(), &info) || info.kind == HostFileKind::kDirectory)
      continue;
    *image = left;
    *inner = source.substr(colon + 1);
    return true;
  }
  return false;
}

// Ends in OpenDiskImage whether the bytes were handed in or are read here. Each way out with false
// leaves its reason in `why`, which Open puts into its report.
bool ImageSource::Read(const CMemFile* held, std::string* why) {
  if (!held) {
    // Its marks first, so that a large file that is no image is not read
    // whole for nothing; then only a regular file that reads whole.
    HostFileInfo info;
    if (!HostFileInfoOf(imagePath.c_str(), &info) || info.kind != HostFileKind::kRegular) {
      *why = "not a regular file";
      return false;
    }
    const int probe = HostOpenForReading(imagePath.c_str());
    if (probe < 0) {
      *why = "it cannot be opened";
      return false;
    }
    const bool marked = IsDiskImageSource(imagePath.c_str(), nullptr, probe);
    // The probe is closed at once, before any return, as the file is opened anew below to be read
    // whole.
    HostClose(probe);
    // What is no image is refused for that, before it is read.
    if (!marked) return OpenDiskImage(nullptr, 0, DiskImageKind::kNone, &image, why);
    // An empty file holds no bytes to read whole; it is refused as empty.
    if (info.size > 0 && !file.Open(imagePath.c_str())) {
      *why = "it cannot be read whole";
      return false;
    }
    // From here on an image read into `file` is treated like one the caller held. An empty file
    // leaves `held` null, and so goes on with no bytes, size 0 and handle -1.
    if (info.size > 0) held = &file;
  }
  handle = held ? held->GetHandle() : -1;
  const uint8_t* bytes = held ? held->Data() : nullptr;
  const size_t size = held ? static_cast<size_t>(held->GetLength()) : 0;
  return OpenDiskImage(bytes, size, DiskImageKindOf(imagePath, bytes, size), &image, why);
}

bool ImageSource::Open(const std::string& imageAt, const std::string& inner, bool salvage,
                       CMessages& messages, const CMemFile* held) {
  // The paths are set before Read, which takes the image's path from the member, and before
  // IsDirectory, which tests the inner one.
  imagePath = imageAt;
  innerPath = inner;
  rule = salvage ? ChainRule::kLinksAlone : ChainRule::kStrict;
  const char* name = imagePath.c_str();
  std::string why;
  if (!Read(held, &why)) {
    messages.Report("Can't read disk image '%s': %s\n", name, why.c_str());
    return false;
  }
  // Set between the two steps, so that after a failure ImageRead() tells an unreadable image from
  // one without a directory or without the file.
  imageRead = true;
  if (!ReadDiskDirectory(image, &directory, rule)) {
    messages.Report("No directory found in disk image '%s'\n", name);
    return false;
  }
  // For a directory `program` stays unopened, so callers must test IsDirectory() before they use
  // it.
  if (IsDirectory()) return true;

  const DiskLookup lookup = FindDiskFile(directory, innerPath);
  if (lookup.status == DiskLookupStatus::kNotFound && !directory.ReadInPart()) {
    messages.Report("No file '%s' in disk image '%s'\n", innerPath.c_str(), name);
    return false;
  }
  if (lookup.status == DiskLookupStatus::kNotFound) {
    // The file may lie where the listing did not reach.
    messages.Report("No file '%s' in disk image '%s': its directory was read only in part\n",
                    innerPath.c_str(), name);
    ReportDirectoryDamage(messages);
    return false;
  }
  if (lookup.status == DiskLookupStatus::kAmbiguous) {
    std::string paths;
    // The candidates are indexes into directory.files; their full paths are listed so that the
    // user can name one exactly.
    for (size_t index : lookup.candidates) paths += (paths.empty() ? "" : ", ") + directory.files[index].path;
    messages.Report("More than one file fits '%s' in disk image '%s': %s\n", innerPath.c_str(), name,
                    paths.c_str());
    return false;
  }
  const DiskFile& found = directory.files[lookup.index];
  DiskBytes bytes;
  const ChainDamage damage = ReadDiskFile(image, found, &bytes);
  if (!program.OpenBytes(bytes.data(), bytes.size())) {
    messages.Tell("Not enough memory!\n");
    return false;
  }
  // Not a stop: what was read is listed, after this report.
  if (!damage.IsSound()) messages.Report("%s: %s\n", found.path.c_str(), DescribeChainDamage(found).c_str());
  return true;
}

void ImageSource::ReportDirectoryDamage(CMessages& messages) const {
  const char* name = imagePath.c_str();
  for (const DirectoryDamage& damage : directory.damaged) {
    const std::string what = DescribeDirectoryDamage(damage);
    // An empty path stands for the main directory, which has no name to print.
    if (damage.path.empty()) {
      messages.Report("Main directory of disk image '%s' %s\n", name, what.c_str());
    } else {
      messages.Report("Directory '%s' of disk image '%s' %s\n", damage.path.c_str(), name, what.c_str());
    }
  }
  // Separate from the damage above: a listing can be cut short with no damaged directory, or have
  // both and get both reports.
  if (!directory.complete)
    messages.Report("Directory of disk image '%s' listed in part: it goes beyond what any disk holds\n",
                    name);
}
