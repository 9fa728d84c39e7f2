// The image commands where the build leaves them out: the WebAssembly core
// of the web page, which lists what it is given and stays small. The
// command line is the same; a command on an image is refused.
#include "app/image_commands.h"

namespace {

int NotHere(CMessages& messages) {
  messages.Report("Disk images are not written here: the command-line tool writes them\n");
  return 1;
}

}  // namespace

bool AsksForImageCommand(const RunSettings& settings) {
  return settings.put || settings.get || settings.erase || settings.newKind;
}

bool TakesArguments(const RunSettings&, int count) { return count >= 1; }

int RunImageCommand(const RunSettings&, const std::vector<std::string>&, CMessages& messages) {
  return NotHere(messages);
}

int TokenizeIntoImage(const TokenizeOptions&, const char*, const std::string&, const std::string&,
                      CMessages& messages, TokenizedProgram*) {
  return NotHere(messages);
}
