// Real listings back to their programs: a text tokenized, listed and
// tokenized again gives the program its first tokenizing gave, in each text
// form of the listing. The texts are the LIST texts on the real disk images
// of ../shared/atr, read from the images (never copied), and lines of real
// programs that name Turbo Basic labels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "dialect/description.h"
#include "disk/lookup.h"
#include "support/atr_manifest.h"
#include "support/disk_reader.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kImages = LISTOMAT_ATR_DIR;

const std::vector<std::vector<std::string>> kForms = {{"-utf8"}, {"-atari"}, {"-list", "-utf8"}};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The option of the dialect that "-tokenize -auto" says it took.
std::vector<std::string> DetectedOption(const std::string& err) {
  for (Dialect dialect : kDialectOrder) {
    if (err.find(std::string("Dialect: ") + DialectName(dialect) + " (detected)") == std::string::npos)
      continue;
    const char* option = Describe(dialect).option;
    return *option ? std::vector<std::string>{option} : std::vector<std::string>{};
  }
  ADD_FAILURE() << "no dialect detected: " << err;
  return {};
}

// text.lst tokenized into one/p.bas, listed in each form and tokenized
// again into two/p.bas: the same bytes each time, every line tokenized.
void ExpectComesBack(const ScratchDir& dir, const std::vector<std::string>& dialect) {
  for (const std::vector<std::string>& form : kForms) {
    SCOPED_TRACE(form.size() == 2 ? "-list -utf8" : form[0]);
    const std::vector<std::string> options = Joined(dialect, form);
    ASSERT_EQ(RunTool(Joined(Joined({"-short"}, options), {"one/p.bas", "listing.lst"})).status, 0);
    unlink("two/p.bas");
    ToolResult again = RunTool(Joined(Joined({"-tokenize"}, options), {"listing.lst", "two/p.bas"}));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.Read("two/p.bas"), dir.Read("one/p.bas")) << dir.Read("listing.lst");
  }
}

bool IsListingName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return end == ".LST";
}

}  // namespace

// The LIST texts of the real images, each in the dialect -auto finds for
// it, read in Atari lines where it holds any 0x9B, else in lines of bytes.
// Lines that are syntax errors come back as the same syntax-error lines.
TEST(TokenizeRealTexts, EveryListTextComesBackAsItsFirstTokenizing) {
  const AtrManifest manifest = ReadAtrManifest(kImages);
  if (!manifest.found) GTEST_SKIP() << "no " << kImages << "/manifest.tsv: the real images are not here";
  ASSERT_EQ(manifest.missingColumn, "");
  int texts = 0;
  for (const auto& [name, rows] : manifest.images) {
    SCOPED_TRACE(name);
    ReadBack image(ReadWholeFile(kImages + "/files/" + name), name);
    for (const AtrRow& row : rows) {
      if (!IsListingName(row.innerPath) || row.isBasic == "yes" || !image.listed) continue;
      SCOPED_TRACE(row.innerPath);
      const DiskLookup lookup = FindDiskFile(image.directory, row.innerPath);
      ASSERT_EQ(lookup.status, DiskLookupStatus::kFound);
      const Bytes text = image.Read(image.directory.files[lookup.index]);
      if (text.empty()) continue;
      ++texts;
      ScratchDir dir;
      dir.Write("text.lst", text);
      ASSERT_EQ(mkdir("one", 0700), 0);
      ASSERT_EQ(mkdir("two", 0700), 0);
      bool atariLines = false;
      for (uint8_t byte : text) atariLines = atariLines || byte == 0x9B;
      std::vector<std::string> tokenize = {"-tokenize", "-auto"};
      if (atariLines) tokenize.push_back("-atari");
      ToolResult first = RunTool(Joined(tokenize, {"text.lst", "one/p.bas"}));
      ASSERT_TRUE(dir.Exists("one/p.bas")) << first.err;
      ExpectComesBack(dir, DetectedOption(first.err));
    }
  }
  printf("LIST texts tokenized, listed and tokenized again: %d\n", texts);
  EXPECT_GT(texts, 0);
}

// Lines of real Turbo Basic programs: a label named like a variable, and
// TRAP and RESTORE to labels. Listed, they read as typed; tokenized again,
// they give the same program.
TEST(TokenizeRealTexts, TurboBasicLabelLinesComeBack) {
  ScratchDir dir;
  dir.Write("text.lst",
            "10 H=1\n20 # H:GO# H\n70 RESTORE #OPCODES:FOR B=%0 TO OPCODES-%1:READ OPCODE$,X\n"
            "2140   VP=$6000:RESTORE #VERTPOS\n3160   LDSUCCESS=%0:TRAP #CLOSELD\n");
  ASSERT_EQ(mkdir("one", 0700), 0);
  ASSERT_EQ(mkdir("two", 0700), 0);
  ToolResult first = RunTool({"-q", "-tokenize", "-tbs", "text.lst", "one/p.bas"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  ToolResult listed = RunTool({"-q", "-short", "-tbs", "one/p.bas", "listing.lst"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(dir.Read("listing.lst"),
            "10 H=1\n20 # H:GO# H\n70 RESTORE #OPCODES:FOR B=%0 TO OPCODES-%1:READ OPCODE$,X\n"
            "2140 VP=$6000:RESTORE #VERTPOS\n3160 LDSUCCESS=%0:TRAP #CLOSELD\n");
  ExpectComesBack(dir, {"-tbs"});
}
