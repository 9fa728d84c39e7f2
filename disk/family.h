// One DOS family's operations on a disk image, the same set for each: the
// reading side recognises its directory, lists it and reads a file; the
// writing side reads its free-sector map (checked against every chain),
// finds room for a file, writes it, deletes one and makes a new disk.
//
// The DOS 2 family (DOS 2.0S, 2.0D, 2.5, MyDOS) does all of them. SpartaDOS
// and BW-DOS read; their writing side refuses, saying it is not built yet
// (their bitmaps, sector maps and directories are one more file of these
// operations).
//
// A write is found whole first: FindRoom checks the name, the folder, the
// entry and the sectors before a byte changes, and Write cannot fail.
//
// The writing side (writer.h) reaches the families through these objects.
// The reading side's entry points (directory.h, report.h) call the same
// reading functions directly, so that a build without the writing side,
// the web page's core, links none of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/dos2_vtoc.h"
#include "disk/edit.h"
#include "disk/file.h"
#include "disk/free_sectors.h"
#include "disk/image.h"
#include "disk/walk.h"

// An image's map of free sectors, and where its family keeps it.
struct DiskMap {
  FreeSectors free;
  Dos2Vtoc vtoc;  // the DOS 2 family's
};

// Where a file is to be written, as FindRoom found it.
struct DiskRoom {
  uint32_t directory = 0;         // the first sector of the directory
  int entry = 0;                  // the entry the file takes
  bool replaces = false;          // that entry holds a file of the name now
  std::vector<uint32_t> freed;    // the sectors of that file, given up
  std::vector<uint32_t> sectors;  // the sectors the file gets, in its order
  uint8_t name[11] = {};          // name and extension as the entry holds them
  std::string path;               // the file's path as the directory will list it, unnumbered
  bool wideLinks = false;         // MyDOS: 16-bit links, no file numbers
};

// The new disks this module makes.
enum class DiskKind {
  kDos2Single,     // dos2-sd: DOS 2.0S, 720 sectors of 128 bytes
  kDos2Double,     // dos2-dd: DOS 2.0D, 720 of 256 (sectors 1-3 stored as 128)
  kDos25Enhanced,  // dos25-ed: DOS 2.5, 1040 of 128
  kMyDosDouble,    // mydos-dd: MyDOS, 720 of 256
};

class DosFamily {
 public:
  virtual ~DosFamily() {}

  // Reading.
  virtual bool Recognise(const DiskImage& image) const = 0;
  virtual bool List(const DiskImage& image, WalkState& walk, ChainRule rule,
                    DiskDirectory* directory) const = 0;
  virtual bool Read(const DiskImage& image, WalkState& walk, DiskFile* file, DiskBytes* out) const = 0;
  // What the directory view names the disk by: "DOS 2.0S", "DOS 2.0D",
  // "DOS 2.5", "MyDOS", "SpartaDOS".
  virtual std::string KindOf(const DiskImage& image, const DiskDirectory& directory) const = 0;
  // The map as the disk keeps it, unchecked against the chains (what the
  // view counts); false, with the reason, where there is none to read.
  virtual bool ReadFree(const DiskImage& image, FreeSectors* free, std::string* why) const = 0;

  // Writing. Each refuses, with the reason in `why`, before anything
  // changes.
  // Whether this family's disks are written at all.
  virtual bool Writes(std::string* why) const = 0;
  // The map, checked against the directory (listed whole and sound): every
  // sector a file, a directory or the DOS itself holds marked in use, once,
  // and every other sector free.
  virtual bool ReadMap(const DiskImage& image, const DiskDirectory& directory, DiskMap* map,
                       std::string* why) const = 0;
  // Room for `size` bytes under `name` (a name as the user gives it, put
  // in capitals) in `folder` ("" for the main directory, levels joined by
  // "/"), over a file of that name unless it is locked.
  virtual bool FindRoom(const DiskImage& image, const DiskDirectory& directory, const DiskMap& map,
                        const std::string& folder, const std::string& name, uint32_t size, DiskRoom* room,
                        std::string* why) const = 0;
  virtual void Write(DiskEdit& edit, DiskMap& map, const DiskRoom& room, const DiskBytes& data) const = 0;
  // A listed file, unless it is locked.
  virtual bool Delete(DiskEdit& edit, DiskMap& map, const DiskFile& file, std::string* why) const = 0;
  // The sectors of a new, empty disk, formatted (a body as OpenDiskImage
  // reads it after the ATR header); false for a kind not of this family.
  virtual bool NewDisk(DiskKind kind, std::vector<uint8_t>* body) const = 0;
};

const DosFamily& Dos2Family();
const DosFamily& SpartaFamily();

// The family whose directory an image holds: SpartaDOS by the marks of its
// boot sector, unless they lead to no directory and sector 361 holds DOS 2
// files; DOS 2 otherwise. Null where neither recognises it.
const DosFamily* FamilyOf(const DiskImage& image);
// The family that reads a listed file.
const DosFamily& FamilyOf(const DiskFile& file);
