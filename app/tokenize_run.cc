#include "app/tokenize_run.h"

#include <string>

#include "app/image_source.h"
#include "stream/host_file.h"

TokenizeOptions TokenizeOptionsOf(const RunSettings& settings) {
  TokenizeOptions options;
  options.dialect = settings.dialect;
  options.detect = settings.detectDialect;
  options.layout = settings.atariOutput                ? TextLayout::kAtari
                   : settings.textForm != AtasciiBytes ? TextLayout::kUtf8
                                                       : TextLayout::kAtascii;
  return options;
}

int RunTokenize(const RunSettings& settings, const char* textPath, const char* programPath,
                CMessages& messages, TokenizedProgram* made) {
  // A program written into a disk image is a step still to come.
  HostFileInfo info;
  std::string image, inner;
  if (!HostFileInfoOf(programPath, &info) && SplitImagePath(programPath, &image, &inner)) {
    messages.Report("Can't write a program into the disk image '%s' yet\n", image.c_str());
    return 1;
  }
  return TokenizeFile(TokenizeOptionsOf(settings), textPath, programPath, messages, made);
}
