#include "app/listing_guard.h"

#include <cstdint>

#include "app/image_source.h"
#include "program/layout.h"
#include "stream/host_file.h"

const char* WhatAListingWouldDestroy(const char* path) {
  // Only a regular file is looked into: opening a FIFO would wait.
  HostFileInfo info;
  if (!HostFileInfoOf(path, &info) || info.kind != HostFileKind::kRegular) return nullptr;
  const int handle = HostOpenForReading(path);
  if (handle < 0) return nullptr;
  uint8_t head[kHeaderSize];
  const int64_t got = HostReadAt(handle, head, sizeof head, 0);
  const bool image = IsDiskImageSource(path, nullptr, handle);
  HostClose(handle);
  if (image) return "a disk image";
  if (got > 0 && LooksLikeProgram(head, static_cast<int32_t>(got))) return "a BASIC program";
  return nullptr;
}

bool IsFarBeyondAnyProgram(const char* path, int64_t* size) {
  HostFileInfo info;
  if (!HostFileInfoOf(path, &info) || info.kind != HostFileKind::kRegular ||
      info.size <= kFarBeyondAnyProgram)
    return false;
  const int handle = HostOpenForReading(path);
  if (handle < 0) return false;
  const bool image = IsDiskImageSource(path, nullptr, handle);
  HostClose(handle);
  *size = info.size;
  return !image;
}
