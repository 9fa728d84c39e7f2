// Writes the tokenizer fuzzer's seed inputs: listings of random programs
// of every dialect, in each layout, behind the byte that chooses how they
// are read (see tokenize_fuzzer.cc).
//
//   make_tokenize_seeds OUTDIR
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/run.h"
#include "support/random_program.h"

using namespace fixture;

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  // The tool takes relative paths only.
  if (chdir(argv[1]) != 0) {
    perror(argv[1]);
    return 1;
  }
  // Indexed by the same numbers that go into the choice byte, so the order of both tables has to
  // follow that byte's dialect and layout bits; a null entry adds no argument.
  static const char* const kOptions[] = {nullptr, "-tbs", "-bxl", "-bxe"};
  static const char* const kLayouts[] = {nullptr, "-atari", "-utf8"};
  int written = 0;
  for (int dialect = 0; dialect < 4; ++dialect) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      // One program per dialect and seed serves all three layouts, so those listings differ only
      // in form. With every run succeeding, 4 * 4 * 3 gives 48 seeds.
      if (!WriteFile("program.bas", RandomProgram(static_cast<Dialect>(dialect), seed, 12).Build())) return 1;
      for (int layout = 0; layout < 3; ++layout) {
        std::vector<const char*> args = {"listomat", "-short"};
        if (kOptions[dialect]) args.push_back(kOptions[dialect]);
        if (kLayouts[layout]) args.push_back(kLayouts[layout]);
        args.push_back("program.bas");
        args.push_back("listing.txt");
        // The null ends the list as in a real argv and is left out of the count passed below.
        args.push_back(nullptr);
        RunListomat(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()));
        FILE* in = fopen("listing.txt", "rb");
        if (!in) continue;
        // The shift binds before the OR: dialect 3 with layout 2 gives 3 | 8 = 11.
        std::string text(1, static_cast<char>(dialect | layout << 2));
        char chunk[4096];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
        fclose(in);
        char name[64];
        snprintf(name, sizeof name, "seed-%d-%u-%d", dialect, seed, layout);
        FILE* seedFile = fopen(name, "wb");
        if (!seedFile || fwrite(text.data(), 1, text.size(), seedFile) != text.size()) return 1;
        fclose(seedFile);
        ++written;
      }
      // Both work files lie in OUTDIR itself, so they go before the next program and only seeds
      // stay.
      remove("program.bas");
      remove("listing.txt");
    }
  }
  printf("%d seeds\n", written);
  return 0;
}
