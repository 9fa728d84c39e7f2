#include "tokenize/program_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dialect/tokens.h"
#include "program/lines.h"
#include "program/saved.h"
#include "stream/host_path.h"
#include "stream/safe_file.h"

namespace {

bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Part(const std::string& text, size_t most) {
  std::string part;
  for (char c : text) {
    if (IsAlnum(c) && part.size() < most) part += Capital(c);
  }
  return part;
}

}  // namespace

std::string SaveName(const char* path) {
  std::string name = path;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t period = name.rfind('.');
  std::string base = Part(name.substr(0, period), 8);
  std::string extension = period == std::string::npos ? "" : Part(name.substr(period + 1), 3);
  if (base.empty()) base = "PROGRAM";
  return "D:" + base + (extension.empty() ? "" : "." + extension);
}

bool ProgramFile(const NameTable& names, const LineStore& lines, const std::string& saveName,
                 std::vector<uint8_t>* file) {
  SavedParts parts;
  names.WriteTables(&parts.names, &parts.values);
  lines.Code(&parts.code);
  // SAVE, the string, end of line: the name is cut where it would not fit.
  const size_t text = saveName.size() < 200 ? saveName.size() : 200;
  LineBuilder line;
  line.BeginLine(kHiddenLine);
  const size_t endAt = line.BeginStatement();
  line.Put(kSave);
  line.Put(kString);
  line.Put(static_cast<int>(text));
  for (size_t i = 0; i < text; ++i) line.Put(static_cast<uint8_t>(saveName[i]));
  line.Put(kEndOfLine);
  line.EndStatement(endAt);
  line.EndLine();
  parts.immediate.assign(line.bytes, line.bytes + line.used);
  return SavedProgram(parts, file);
}

bool WriteProgramFile(const char* path, const std::vector<uint8_t>& file, std::string* error) {
  // The folder is the user's to name, a link included; the file's own
  // name is where the temporary file goes beside.
  const std::string target = path;
  size_t split = target.size();
  while (split > HostDriveEnd(target) && !HostIsSeparator(target[split - 1])) --split;
  CSafeFile out;
  if (!out.Create(target.substr(0, split), target.substr(split), ".tmp", 100, true)) {
    *error = out.Why();
    return false;
  }
  fwrite(file.data(), 1, file.size(), out.Stream());
  if (out.Commit()) return true;
  *error = out.Why();
  return false;
}
