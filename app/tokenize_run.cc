#include "app/tokenize_run.h"

#include <cstring>
#include <string>

#include "app/image_commands.h"
#include "app/image_source.h"
#include "stream/host_file.h"
#include "stream/host_path.h"

namespace {

bool EndsWith(const std::string& text, const char* end) {
  const size_t length = strlen(end);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = text[text.size() - length + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

// Whether a program file may be written at `path`: nothing stands there,
// or a regular file that is no disk image, has no other name and may be
// written. What may not is reported.
bool MayWriteProgramTo(const char* path, CMessages& messages) {
  HostFileInfo info;
  if (!HostEntryInfoOf(path, &info)) {
    // An image that is not there is no file of that name to make.
    const std::string named = path;
    for (size_t colon = named.find(':', HostDriveEnd(named)); colon != std::string::npos;
         colon = named.find(':', colon + 1)) {
      const std::string left = named.substr(0, colon);
      if (EndsWith(left, ".atr") || EndsWith(left, ".xfd")) {
        messages.Report("No disk image '%s' to write the program into\n", left.c_str());
        messages.Hint("make one with: listomat -new KIND %s", left.c_str());
        return false;
      }
    }
    return true;
  }
  const char* refusal = nullptr;
  bool image = false;
  if (info.kind == HostFileKind::kLink) {
    refusal = "is a symbolic link";
  } else if (info.kind == HostFileKind::kDirectory) {
    refusal = "is a folder";
  } else if (info.kind != HostFileKind::kRegular) {
    refusal = "is not a regular file";
  } else {
    const int handle = HostOpenForReading(path);
    image = handle >= 0 && IsDiskImageSource(path, nullptr, handle);
    if (handle >= 0) HostClose(handle);
    refusal = image                                  ? "is a disk image"
              : info.links > 1                       ? "has other hard links"
              : info.readOnly || !HostMayWrite(path) ? "is read-only"
                                                     : nullptr;
  }
  if (!refusal) return true;
  messages.Report("Output file '%s' %s; not replaced\n", path, refusal);
  if (image) {
    messages.Hint("a program goes into a disk image as IMAGE:PATH");
  } else if (info.kind == HostFileKind::kRegular) {
    messages.Hint("name another file, or remove this one first");
  }
  return false;
}

}  // namespace

TokenizeOptions TokenizeOptionsOf(const RunSettings& settings) {
  TokenizeOptions options;
  options.dialect = settings.dialect;
  options.detect = settings.detectDialect;
  options.layout = settings.atariOutput                ? TextLayout::kAtari
                   : settings.textForm != AtasciiBytes ? TextLayout::kUtf8
                                                       : TextLayout::kAtascii;
  // No option names the default dialect: with it and no -auto, none was given.
  options.suggestDialect = settings.dialect == RunSettings().dialect && !settings.detectDialect;
  options.quiet = settings.quiet;
  return options;
}

int RunTokenize(const RunSettings& settings, const char* textPath, const char* programPath,
                CMessages& messages, TokenizedProgram* made) {
  // A program written into a disk image, which must be there.
  HostFileInfo info;
  std::string image, inner;
  if (!HostEntryInfoOf(programPath, &info) && SplitImagePath(programPath, &image, &inner))
    return TokenizeIntoImage(TokenizeOptionsOf(settings), textPath, image, inner, messages, made);
  if (!MayWriteProgramTo(programPath, messages)) return 1;
  return TokenizeFile(TokenizeOptionsOf(settings), textPath, programPath, messages, made);
}
