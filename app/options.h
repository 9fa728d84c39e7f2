// The command line: options start with "-" or "/" and are matched whole
// and case-sensitively; everything else is positional.
#pragma once

#include <string>
#include <vector>

#include "context/messages.h"
#include "context/settings.h"

// What ParseArguments returns when --help, -h or --version was answered:
// the run ends with status 0.
const int kOptionsAnswered = 2;

// 1 on success, with argv[1..argc-1] rewritten in place to the positional
// arguments in their order ("--" ends the options: every argument after it
// is positional); 0 after help, an invalid switch or options that exclude
// each other were reported; kOptionsAnswered.
int ParseArguments(int& argc, char** argv, RunSettings& settings, CMessages& messages);

// Whether an argument is the option `option` ("tokenize" for -tokenize),
// wherever it stands.
bool AsksFor(int argc, char** argv, const char* option);

// Text (when given) and the option lines.
std::string UsageText(const char* text);
// Prints the usage text on standard output; 0.
int PrintUsage(const char* text, CMessages& messages);

// The option that selects a dialect ("-tbs"); "" for Atari BASIC, the
// default.
const char* DialectOptionName(Dialect dialect);

// Every option the command line takes, as "-name".
std::vector<std::string> OptionNames();
