// An image read back through the disk module, for tests: opened, listed,
// and each file's bytes at hand.
#pragma once

#include <string>

#include "disk/directory.h"
#include "disk/image.h"
#include "support/program_builder.h"

namespace fixture {

class ReadBack {
 public:
  // The bytes are copied; `name` decides only whether an XFD is one.
  explicit ReadBack(const Bytes& bytes, const std::string& name = "disk.atr",
                    ChainRule rule = ChainRule::kStrict);
  ReadBack(const ReadBack&) = delete;
  ReadBack& operator=(const ReadBack&) = delete;

  bool opened = false;
  bool listed = false;
  DiskImage image;
  DiskDirectory directory;

  // Paths of the listed files, in order, joined by spaces.
  std::string Paths() const;
  // The listed file of that path, or null.
  const DiskFile* File(const std::string& path) const;
  // Its bytes through ReadDiskFile, and the damage that reading met.
  Bytes Read(const DiskFile& file, ChainDamage* damage = nullptr) const;

 private:
  Bytes bytes;
};

}  // namespace fixture
