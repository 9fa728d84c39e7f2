// The Windows entry point: the command line as the system holds it, in
// UTF-16, made UTF-8 for the rest of the tool, so that every name reaches
// the file layer whole, whatever the console's code page.
#include <windows.h>

#include <string>
#include <vector>

#include "app/run.h"

namespace {

std::string Utf8(const wchar_t* wide) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string text(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], count, nullptr, nullptr);
  text.resize(static_cast<size_t>(count - 1));
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> texts;
  for (int i = 0; i < argc; ++i) texts.push_back(Utf8(argv[i]));
  std::vector<char*> args;
  for (std::string& text : texts) args.push_back(&text[0]);
  args.push_back(nullptr);
  return RunListomat(argc, args.data());
}
