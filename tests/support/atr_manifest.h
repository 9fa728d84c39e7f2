// The manifest of the real disk images in ../shared/atr: one row per file
// inside an image, columns found by the names in its first line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/program_builder.h"

namespace fixture {

struct AtrRow {
  std::string image, format, geometry;
  std::string innerPath;  // "-" for an image without files; levels joined by ">"
  // The inner path as IMAGE:PATH and the directory view spell it: levels
  // joined by "/".
  std::string SlashedPath() const;
  uint32_t size = 0;
  std::string sha256, isBasic, dialect, state, chainStatus, fileNote;
  // Where the chain stops at a wrong file number: the same chain followed
  // with file numbers ignored ("" elsewhere).
  std::string salvageSize, salvageSha256, salvageState;
  std::string imageNote;  // the image's own: its VTOC, deleted entries, copies
};

struct AtrManifest {
  bool found = false;         // false when the folder or its manifest is absent
  std::string missingColumn;  // a column the reader needs that the manifest lacks
  // Rows by image file name, in manifest order.
  std::map<std::string, std::vector<AtrRow>> images;
};

// The manifest.tsv of an image folder (its images are in files/).
AtrManifest ReadAtrManifest(const std::string& folder);

Bytes ReadWholeFile(const std::string& path);

}  // namespace fixture
