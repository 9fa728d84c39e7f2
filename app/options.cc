#include "app/options.h"

#include <cstring>

#include "app/banner.h"

int PrintUsage(const char* text, CMessages& messages) {
  if (text) messages.Tell("%s\n", text);
  messages.Tell("%s",
                "-help        -this help\n"
                "-verbose     -verbose info\n"
                "-atari       -Atari output file (only lst is created)\n"
                "-short       -PC - lst only output (full output otherwise)\n"
                "-noinverse   -no inverse characters in DATA or REMs\n"
                "-bxl         -Basic XL\n"
                "-bxe         -Basic XE\n"
                "-tbs         -Turbo Basic\n"
                "-list        -program lines as the interpreter's LIST prints them\n"
                "-utf8        -UTF-8 text, Atari graphics as Unicode\n"
                "-ansi        -UTF-8 text, inverse video for a terminal\n"
                "-salvage     -list what a truncated file holds\n"
                "-auto        -find the dialect from the program\n");
  return 0;
}

int ParseArguments(int& argc, char** argv, RunSettings& settings, CMessages& messages) {
  int kept = 1;
  for (int next = 1; next < argc; ++next) {
    char* argument = argv[next];
    if (argument[0] != '-' && argument[0] != '/') {
      argv[kept++] = argument;
      continue;
    }
    const char* name = argument + 1;
    auto is = [name](const char* option) { return strcmp(name, option) == 0; };
    if (is("help") || is("?")) {
      return PrintUsage(kUsageBanner, messages);
    } else if (is("verbose") || is("v")) {
      settings.verbose = true;
    } else if (is("atari")) {
      settings.atariOutput = true;
    } else if (is("short")) {
      settings.fullOutput = false;
    } else if (is("noinverse")) {
      settings.noInverse = true;
    } else if (is("bxl")) {
      settings.dialect = BasicXL;
      settings.detectDialect = false;
    } else if (is("bxe")) {
      settings.dialect = BasicXE;
      settings.detectDialect = false;
    } else if (is("tbs")) {
      settings.dialect = TurboBasic;
      settings.detectDialect = false;
    } else if (is("auto")) {
      settings.dialect = AtariBasic;
      settings.detectDialect = true;
    } else if (is("list")) {
      settings.listForm = true;
    } else if (is("utf8")) {
      settings.textForm = Utf8Plain;
    } else if (is("ansi")) {
      settings.textForm = Utf8Terminal;
    } else if (is("salvage")) {
      settings.salvage = true;
    } else {
      messages.Tell("Invalid switch: %s\n", argument);
      return 0;
    }
  }
  // An Atari text file holds ATASCII; neither UTF-8 form can be one.
  if (settings.atariOutput && settings.textForm != AtasciiBytes) {
    messages.Tell("Options -atari and %s exclude each other\n",
                  settings.textForm == Utf8Plain ? "-utf8" : "-ansi");
    return 0;
  }
  argc = kept;
  return 1;
}
