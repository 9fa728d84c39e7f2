// What a run lists: a program file, a disk image (its directory), or a
// program inside one named as IMAGE:PATH (app/image_source.h).
//
// A program file is held in memory when it is a regular file that reads
// whole, and read through its handle otherwise (a FIFO, a device, a file
// that does not read to its size), so that every input that opens lists.
#pragma once

#include <cstdint>

#include "app/image_source.h"
#include "context/messages.h"
#include "stream/cfile.h"
#include "stream/genfile.h"
#include "stream/memfile.h"

class CRunSource {
 public:
  CRunSource() {}
  CRunSource(const CRunSource&) = delete;
  CRunSource& operator=(const CRunSource&) = delete;

  // Opens `path`; false after reporting why not. `throughHandle` reads a
  // program file through its handle even where it could be held.
  bool Open(const char* path, bool salvage, CMessages& messages, bool throughHandle);

  bool InImage() const { return inImage; }
  // An image named without a path inside it: its directory is what is shown.
  bool IsDirectory() const { return inImage && image.IsDirectory(); }
  ImageSource& Image() { return image; }
  // The program and its length: the file, or the one chosen in the image.
  CGenFile& Program();
  int32_t Length();
  // The handle of the file opened, the image's for a program inside one.
  int Handle() const { return inImage ? image.GetHandle() : handle; }
  // Whether the path could not be opened at all (said as "Can't open input
  // file"), rather than opened and refused.
  bool Missing() const { return missing; }

 private:
  CMemFile memory;
  CFile disk;
  CGenFile* stream = nullptr;
  int32_t length = 0;
  int handle = -1;
  ImageSource image;
  bool inImage = false;
  bool missing = false;
};
