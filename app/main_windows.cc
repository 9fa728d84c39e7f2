// The Windows entry point: the command line as the system holds it, in
// UTF-16, made UTF-8 for the rest of the tool, so that every name reaches
// the file layer whole, whatever the console's code page.
#include <windows.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/run.h"
#include "stream/host_file.h"

int wmain(int argc, wchar_t** argv) {
  // No exception leaves the tool (see main.cc).
  try {
    std::vector<std::string> texts;
    for (int i = 0; i < argc; ++i) texts.push_back(HostUtf8(argv[i]));
    std::vector<char*> args;
    for (std::string& text : texts) args.push_back(&text[0]);
    args.push_back(nullptr);
    return RunListomat(argc, args.data());
  } catch (const std::bad_alloc&) {
    fputs("Not enough memory!\n", stdout);
  } catch (...) {
    fputs("Internal error: the run stopped\n", stderr);
  }
  return 1;
}
