// The bundled samples: the committed files are what the builder makes, and
// they list as the programs they were written as.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/samples.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

std::string Committed(const std::string& name) {
  std::ifstream file(std::string(LISTOMAT_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct Sample {
  const char* file;
  Bytes (*build)();
  const char* dialectOption;
  const char* listing;
};

const Sample kSamples[] = {
    {"lander.bas", LanderProgram, nullptr, kLanderListing},
    {"primes.tbs", PrimesProgram, "-tbs", kPrimesListing},
};

}  // namespace

TEST(Examples, CommittedFilesAreTheBuiltPrograms) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    Bytes built = s.build();
    EXPECT_EQ(Committed(s.file), std::string(built.begin(), built.end()))
        << "regenerate with: build/tests/make_examples examples";
  }
}

TEST(Examples, ListAsWritten) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    ScratchDir dir;
    dir.Write(s.file, s.build());
    std::vector<std::string> args = {"-short", s.file};
    if (s.dialectOption) args.insert(args.begin(), s.dialectOption);
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, s.listing);
    EXPECT_EQ(r.err.find("errors"), std::string::npos);
  }
}

// The README's example of -list.
TEST(Examples, TurboSampleInItsOwnListForm) {
  ScratchDir dir;
  dir.Write("primes.tbs", PrimesProgram());
  ToolResult r = RunTool({"-short", "-tbs", "-list", "primes.tbs"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kPrimesListForm);
  EXPECT_EQ(r.err.find("errors"), std::string::npos);
}
