// Disk image files read for a change and written back whole or not at all,
// and the files the image commands make.
//
// A changed image is written beside the old one under a temporary name
// made exclusively (stream/safe_file.h: nothing that stands there, a link
// least of all, is written through), read back byte for byte and checked
// by the disk module's reading side (its directory, its map, and every
// file's bytes), and only then renamed over the old one, whose permissions
// it keeps. On any failure the temporary file is removed and the old image
// is as it was. The image is held once, and a piece of it read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/image.h"
#include "disk/writer.h"

// The whole of an image file that is to be changed: a regular file of one
// name, not a link, that this process may write. False, with the reason,
// where not.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* why);

// The whole of a regular file to be copied into an image, of at most
// `most` bytes. False, with the reason, where not: "too large" when it
// holds more.
bool ReadHostFile(const std::string& path, int64_t most, std::vector<uint8_t>* bytes, std::string* why);

// How a file is put at its name.
enum class PutAt {
  kReplacing,  // over the file there
  kFresh,      // only where nothing stands
};

// Writes a changed or new image at `path` as above; `expected` is what it
// must hold when read back.
bool WriteImageFile(const std::string& path, const std::vector<uint8_t>& bytes, DiskImageKind kind,
                    const DiskContents& expected, PutAt at, std::string* why);

// Writes a file through a temporary one beside it, renamed into place: at
// `path` under `folder` ("" for the working folder; taken as named), its
// own folders, parts joined by "/", none of them a link.
bool WriteMadeFile(const std::string& folder, const std::string& path, const uint8_t* data, size_t size,
                   PutAt at, std::string* why);
