#include "app/options.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/banner.h"
#include "dialect/description.h"
#include "disk/writer.h"

std::string UsageText(const char* text) {
  std::string usage = text ? std::string(text) + "\n" : std::string();
  return usage +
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
         "-auto        -find the dialect from the program\n"
         "IMAGE:PATH   -the program PATH in an ATR or XFD disk image (IMAGE alone: its files)\n"
         "-tokenize    -text file to program file: -tokenize [options] textfile programfile\n"
         "-batch       -every program of files, images, folders: -batch [options] outdir input...\n"
         "-j N         -a batch on N threads (all cores otherwise)\n"
         "-json        -one JSON document of the run: -json [options] sourcefile [file]\n"
         "-q           -no banner and no \"Done!\" on standard error\n"
         "--help, -h   -this help, exit status 0\n"
         "--version    -the version, exit status 0\n"
         "--           -every argument after it is a file name\n"
         "-put         -host files into a disk image: -put IMAGE[:FOLDER] file...\n"
         "-get         -a file out of a disk image: -get IMAGE:PATH [file]; every file: -get IMAGE outdir\n"
         "-delete      -a file of a disk image deleted: -delete IMAGE:PATH\n"
         "-new KIND    -an empty disk image, no DOS, not bootable: -new dos2-sd|dos2-dd|dos25-ed|mydos-dd "
         "IMAGE\n"
         "IMAGE:PATH   -also as the programfile of -tokenize: the program written into the image\n";
}

int PrintUsage(const char* text, CMessages& messages) {
  messages.Usage(UsageText(text));
  return 0;
}

namespace {

// The options besides help, each with what it sets. An option that takes
// a value takes the next argument; it returns false for a value it refuses.
struct OptionRow {
  const char* name;
  void (*apply)(RunSettings& settings);
  bool (*applyValue)(RunSettings& settings, const char* value) = nullptr;
  bool tokenizes = false;  // also taken with -tokenize
};

// A whole number from 1 to 1024, nothing around it.
bool SetThreads(RunSettings& s, const char* value) {
  unsigned threads = 0;
  for (const char* at = value; *at; ++at) {
    if (*at < '0' || *at > '9' || threads > 1024) return false;
    threads = threads * 10 + static_cast<unsigned>(*at - '0');
  }
  if (threads < 1 || threads > 1024) return false;
  s.threads = threads;
  return true;
}

// One of the kinds of disk image -new makes.
bool SetNewKind(RunSettings& s, const char* value) {
  DiskKind kind;
  if (!DiskKindNamed(value, &kind)) return false;
  s.newKind = value;
  return true;
}

void SetDialect(RunSettings& s, Dialect dialect) {
  s.dialect = dialect;
  s.detectDialect = false;
}

// With -tokenize: the dialect, the text form, and -short and -list, which
// the listings read back were made with and which change nothing there.
const OptionRow kOptions[] = {
    {"verbose", [](RunSettings& s) { s.verbose = true; }},
    {"v", [](RunSettings& s) { s.verbose = true; }},
    {"atari", [](RunSettings& s) { s.atariOutput = true; }, nullptr, true},
    {"short", [](RunSettings& s) { s.fullOutput = false; }, nullptr, true},
    {"noinverse", [](RunSettings& s) { s.noInverse = true; }},
    {"bxl", [](RunSettings& s) { SetDialect(s, BasicXL); }, nullptr, true},
    {"bxe", [](RunSettings& s) { SetDialect(s, BasicXE); }, nullptr, true},
    {"tbs", [](RunSettings& s) { SetDialect(s, TurboBasic); }, nullptr, true},
    {"auto",
     [](RunSettings& s) {
       s.dialect = AtariBasic;
       s.detectDialect = true;
     },
     nullptr, true},
    {"list", [](RunSettings& s) { s.listForm = true; }, nullptr, true},
    {"utf8", [](RunSettings& s) { s.textForm = Utf8Plain; }, nullptr, true},
    {"ansi", [](RunSettings& s) { s.textForm = Utf8Terminal; }, nullptr, true},
    {"salvage", [](RunSettings& s) { s.salvage = true; }},
    {"batch", [](RunSettings& s) { s.batch = true; }},
    {"j", nullptr, SetThreads},
    {"tokenize", [](RunSettings& s) { s.tokenize = true; }, nullptr, true},
    {"json", [](RunSettings& s) { s.json = true; }, nullptr, true},
    {"q", [](RunSettings& s) { s.quiet = true; }, nullptr, true},
    {"put", [](RunSettings& s) { s.put = true; }},
    {"get", [](RunSettings& s) { s.get = true; }},
    {"delete", [](RunSettings& s) { s.erase = true; }},
    {"new", nullptr, SetNewKind},
};

const char* const kHelpNames[] = {"help", "?"};
// The usage asked for as other tools take it: an answer, not a failure.
const char* const kAnsweredHelpNames[] = {"-help", "h"};

}  // namespace

const char* DialectOptionName(Dialect dialect) { return Describe(dialect).option; }

std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const char* name : kHelpNames) names.push_back(std::string("-") + name);
  for (const OptionRow& row : kOptions) names.push_back(std::string("-") + row.name);
  return names;
}

bool AsksFor(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if ((argv[i][0] == '-' || argv[i][0] == '/') && strcmp(argv[i] + 1, option) == 0) return true;
  }
  return false;
}

int ParseArguments(int& argc, char** argv, RunSettings& settings, CMessages& messages) {
  // -tokenize takes fewer options, wherever it stands among them.
  const bool tokenizing = AsksFor(argc, argv, "tokenize");
  int kept = 1;
  bool optionsEnded = false;
  for (int next = 1; next < argc; ++next) {
    char* argument = argv[next];
    if (optionsEnded || (argument[0] != '-' && argument[0] != '/')) {
      argv[kept++] = argument;
      continue;
    }
    if (strcmp(argument, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    const char* name = argument + 1;
    for (const char* help : kHelpNames) {
      if (strcmp(name, help) != 0) continue;
      settings.help = true;
      return PrintUsage(kUsageBanner, messages);
    }
    // Only with "-": "/h" and "//help" stay what they were.
    if (argument[0] == '-') {
      for (const char* help : kAnsweredHelpNames) {
        if (strcmp(name, help) == 0) {
          settings.help = true;
          PrintUsage(kUsageBanner, messages);
          return kOptionsAnswered;
        }
      }
      if (strcmp(name, "-version") == 0) {
        messages.Tell("%s", kVersionLine);
        return kOptionsAnswered;
      }
    }
    const OptionRow* found = nullptr;
    for (const OptionRow& row : kOptions) {
      if (strcmp(name, row.name) == 0) found = &row;
    }
    if (!found || (tokenizing && !found->tokenizes)) {
      messages.Tell("Invalid switch: %s\n", argument);
      if (argument[0] == '/') {
        messages.Hint(
            "an argument that begins with \"/\" is read as an option: name a file by a relative path "
            "(./dir/file) or after --");
      }
      return 0;
    }
    if (!found->applyValue) {
      found->apply(settings);
      continue;
    }
    if (next + 1 >= argc) {
      messages.Tell("Option %s needs a value\n", argument);
      return 0;
    }
    const char* value = argv[++next];
    if (!found->applyValue(settings, value)) {
      messages.Tell("Invalid value for %s: %s\n", argument, value);
      return 0;
    }
  }
  // An Atari text file holds ATASCII; neither UTF-8 form can be one.
  if (settings.atariOutput && settings.textForm != AtasciiBytes) {
    messages.Tell("Options -atari and %s exclude each other\n",
                  settings.textForm == Utf8Plain ? "-utf8" : "-ansi");
    return 0;
  }
  // One command a run.
  const std::pair<bool, const char*> commands[] = {{settings.batch, "-batch"},
                                                   {settings.put, "-put"},
                                                   {settings.get, "-get"},
                                                   {settings.erase, "-delete"},
                                                   {settings.newKind != nullptr, "-new"}};
  const char* first = nullptr;
  for (const auto& [asked, name] : commands) {
    if (!asked) continue;
    if (first) {
      messages.Tell("Options %s and %s exclude each other\n", first, name);
      return 0;
    }
    first = name;
  }
  // Threads serve only a batch.
  if (settings.threads && !settings.batch) {
    messages.Tell("Option -j goes with -batch\n");
    return 0;
  }
  argc = kept;
  return 1;
}
