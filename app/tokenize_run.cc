#include "app/tokenize_run.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/image_source.h"
#include "app/options.h"
#include "context/messages.h"
#include "stream/host_file.h"
#include "tokenize/tokenize.h"

namespace {

bool IsOption(const char* argument) { return argument[0] == '-' || argument[0] == '/'; }

bool IsNamed(const char* argument, const char* name) {
  return IsOption(argument) && strcmp(argument + 1, name) == 0;
}

}  // namespace

bool AsksToTokenize(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsNamed(argv[i], "tokenize")) return true;
  }
  return false;
}

int RunTokenize(int argc, char** argv) {
  CMessages messages(nullptr);
  TokenizeOptions options;
  bool atari = false;
  const char* unicode = nullptr;  // the UTF-8 option given
  std::vector<const char*> paths;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!IsOption(argument)) {
      paths.push_back(argument);
      continue;
    }
    const char* name = argument + 1;
    auto is = [name](const char* option) { return strcmp(name, option) == 0; };
    if (is("help") || is("?")) {
      PrintUsage(kUsageBanner, messages);
      return 1;
    } else if (is("tokenize") || is("short") || is("list")) {
      // -list: the interpreter's own LIST form reads like any other.
    } else if (is("tbs") || is("bxl") || is("bxe")) {
      options.dialect = is("tbs") ? TurboBasic : is("bxl") ? BasicXL : BasicXE;
      options.detect = false;
    } else if (is("auto")) {
      options.detect = true;
    } else if (is("atari")) {
      atari = true;
    } else if (is("utf8") || is("ansi")) {
      unicode = is("utf8") ? "-utf8" : "-ansi";
    } else {
      messages.Tell("Invalid switch: %s\n", argument);
      return 1;
    }
  }
  if (atari && unicode) {
    messages.Tell("Options -atari and %s exclude each other\n", unicode);
    return 1;
  }
  if (paths.size() != 2) {
    PrintUsage(kUsageBanner, messages);
    return 1;
  }
  options.layout = atari ? TextLayout::kAtari : unicode ? TextLayout::kUtf8 : TextLayout::kAtascii;
  messages.Report("%s", kShortBanner);

  // A program written into a disk image is a step still to come.
  HostFileInfo info;
  std::string image, inner;
  if (!HostFileInfoOf(paths[1], &info) && SplitImagePath(paths[1], &image, &inner)) {
    messages.Report("Can't write a program into the disk image '%s' yet\n", image.c_str());
    return 1;
  }
  return TokenizeFile(options, paths[0], paths[1], messages);
}
