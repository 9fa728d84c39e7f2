#include "app/describe.h"

#include <cstdio>

#include "app/detection.h"
#include "app/directory_view.h"
#include "app/image_source.h"
#include "app/options.h"
#include "context/messages.h"
#include "dialect/dialect.h"
#include "program/layout.h"
#include "stream/memfile.h"

namespace {

void Quoted(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void DialectOrNull(std::string& out, const char* dialect) {
  if (dialect) {
    Quoted(out, dialect);
  } else {
    out += "null";
  }
}

void Image(std::string& out, const char* path, const CMemFile& file, bool salvage) {
  ImageSource image;
  CMessages quiet(nullptr, true);
  if (!image.Open(path, "", salvage, quiet, &file)) {
    out += "\"readable\": false";
    return;
  }
  out += "\"readable\": true, \"entries\": [";
  bool first = true;
  for (const DirectoryRow& row : DirectoryRows(image, salvage)) {
    out += first ? "" : ", ";
    first = false;
    out += "{\"path\": ";
    Quoted(out, row.file->path);
    out += ", \"size\": " + std::to_string(row.file->size);
    out += std::string(", \"basic\": ") + (row.basic ? "true" : "false") + ", \"dialect\": ";
    DialectOrNull(out, row.dialect ? DialectName(*row.dialect) : nullptr);
    out += std::string(", \"sound\": ") + (row.file->damage.IsSound() ? "true" : "false");
    out += ", \"remarks\": ";
    Quoted(out, row.remarks);
    out += "}";
  }
  out += "]";
}

void Program(std::string& out, CMemFile& file, bool salvage) {
  const bool basic = LooksLikeProgram(file.Data(), file.GetLength());
  Dialect dialect;
  const bool found = FindProgramDialect(file, file.GetLength(), salvage, &dialect);
  out += std::string("\"basic\": ") + (basic ? "true" : "false") + ", \"dialect\": ";
  DialectOrNull(out, found ? DialectName(dialect) : nullptr);
}

}  // namespace

std::string DescribeSource(const char* path, bool salvage) {
  std::string out = "{\"options\": [";
  bool first = true;
  for (const std::string& name : OptionNames()) {
    out += first ? "" : ", ";
    first = false;
    Quoted(out, name);
  }
  out += "], \"source\": ";
  if (!path) return out + "null}";
  out += "{\"path\": ";
  Quoted(out, path);
  CMemFile file;
  if (!file.Open(path)) return out + ", \"kind\": \"missing\"}}";
  if (IsDiskImageSource(path, &file, file.GetHandle())) {
    out += ", \"kind\": \"image\", ";
    Image(out, path, file, salvage);
  } else {
    out += ", \"kind\": \"program\", ";
    Program(out, file, salvage);
  }
  return out + "}}";
}
