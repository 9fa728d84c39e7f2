// A source that lies in a disk image: "IMAGE:PATH" names the file PATH of
// the image IMAGE ("games.atr:LANDER.BAS", "utils.atr:TOOLS/SORT.TUR"), and
// an image named alone, or with nothing after the ":", stands for its
// directory.
//
// A source path that names an existing file is always that file. Only a
// path that names nothing is split, at the first ":" whose left part names
// a file; that file is then the image, whatever it holds. On Windows the
// ":" of a drive ("C:\games\disk.atr:PROG.BAS") never splits.
#pragma once

#include <cstdint>
#include <string>

#include "context/messages.h"
#include "disk/directory.h"
#include "disk/image.h"
#include "stream/memfile.h"

// Whether a source opened as a program is a disk image by its marks (the
// ATR signature, or a name ending in .atr or .xfd). `held` is the source when it is
// held in memory; otherwise the handle is looked at when it is a regular
// file, its position left alone.
bool IsDiskImageSource(const char* path, const CMemFile* held, int handle);

// Where an unopenable source path splits into an existing image and the
// path inside it; false when no ":" gives an image.
bool SplitImagePath(const std::string& source, std::string* image, std::string* inner);

class ImageSource {
 public:
  ImageSource() {}
  ImageSource(const ImageSource&) = delete;
  ImageSource& operator=(const ImageSource&) = delete;

  // Reads the image whole, in one go, unless `held` already holds it (and
  // outlives this object), and reads its directory; with a path, also that
  // file's bytes, reporting on standard error where its chain breaks. With
  // `salvage`, a chain that runs into sectors of another file number is
  // followed on by its links alone (see ChainRule).
  // False after reporting why not: an image that cannot be read or has no
  // directory, a path that names no file (and what of the directory could
  // not be read, where it was read in part) or more than one.
  bool Open(const std::string& imagePath, const std::string& innerPath, bool salvage, CMessages& messages,
            const CMemFile* held = nullptr);

  bool IsDirectory() const { return innerPath.empty(); }
  // Whether the image itself was read: after a failed Open, false when it
  // could not be, true when it holds no directory or not the file named.
  bool ImageRead() const { return imageRead; }
  const std::string& Path() const { return imagePath; }
  const std::string& InnerPath() const { return innerPath; }
  // The image file's handle, to tell a listing path apart from it.
  int GetHandle() const { return handle; }

  // On standard error, what of the directory was skipped or read in part,
  // a line each, and whether the listing stopped at its limits.
  void ReportDirectoryDamage(CMessages& messages) const;

  const DiskImage& Image() const { return image; }
  const DiskDirectory& Directory() const { return directory; }
  // The chosen file's bytes, up to where its chain breaks, as a stream
  // that shows what a file of those bytes would.
  CMemFile& Program() { return program; }

 private:
  // False with the reason in `why`.
  bool Read(const CMemFile* held, std::string* why);

  std::string imagePath;
  std::string innerPath;
  ChainRule rule = ChainRule::kStrict;
  int handle = -1;
  bool imageRead = false;
  CMemFile file;  // the image, unless it was held already
  DiskImage image;
  DiskDirectory directory;
  CMemFile program;
};
