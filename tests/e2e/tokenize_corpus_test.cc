// The round trip over every intact real program: list it, tokenize the
// listing as the lister wrote it, list the result. The second listing
// equals the first byte for byte (but for the lister's notes of names the
// file's table holds twice), and the program lines equal the original's
// token for token once the variables are numbered in the order the lines
// first use them, except where the original holds tokens no tokenizer of
// its dialect makes from text (kForeignTokens).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/tab_fields.h"
#include "support/token_walk.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kCorpus = LISTOMAT_CORPUS_DIR;

struct Entry {
  std::string file;
  std::string dialect;
  std::string option;
};

std::vector<Entry> IntactPrograms(std::ifstream& manifest) {
  std::string line;
  std::getline(manifest, line);
  std::vector<std::string> names = TabFields(line);
  auto column = [&names](const char* name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    ADD_FAILURE() << "manifest has no column " << name;
    return names.size();
  };
  size_t file = column("file"), dialect = column("dialect"), option = column("option"),
         state = column("state");
  std::vector<Entry> entries;
  while (std::getline(manifest, line)) {
    std::vector<std::string> f = TabFields(line);
    f.resize(names.size() + 1);
    if (f[state] == "intact") entries.push_back({f[file], f[dialect], f[option]});
  }
  return entries;
}

// Programs that another tool wrote: negative constants folded into the
// BCD's sign bit, where the interpreter stores a unary minus and the
// positive constant. The listing cannot tell the two apart.
const std::map<std::string, const char*> kForeignTokens = {
    {"FLTSIM2D_5e3e37.bas", "negative constants in the sign bit"},
    {"AUTORUN_cec353.bas", "negative constants in the sign bit"},
};

// The lister reports a name that its table holds twice in the listing
// itself ("Dupped varname: X"): a note about the file's table, which the
// tokenizer passes over and a program made from text never gives.
std::string WithoutListerReports(const std::string& listing) {
  std::string kept;
  for (size_t at = 0; at < listing.size();) {
    size_t end = listing.find('\n', at);
    end = end == std::string::npos ? listing.size() : end + 1;
    if (listing.compare(at, 16, "Dupped varname: ") != 0) kept.append(listing, at, end - at);
    at = end;
  }
  return kept;
}

std::vector<std::string> Args(const char* command, const Entry& e, const std::vector<std::string>& form,
                              const char* from, const char* to) {
  std::vector<std::string> args = {command};
  if (!e.option.empty()) args.push_back(e.option);
  args.insert(args.end(), form.begin(), form.end());
  args.push_back(from);
  args.push_back(to);
  return args;
}

Bytes ReadBytes(const ScratchDir& dir, const std::string& name) {
  std::string text = dir.Read(name);
  return Bytes(text.begin(), text.end());
}

}  // namespace

TEST(TokenizeCorpus, EveryIntactProgramRoundTripsInEachForm) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = IntactPrograms(manifest);
  ASSERT_FALSE(entries.empty());
  ScratchDir dir;
  const std::vector<std::vector<std::string>> forms = {{"-utf8"}, {"-atari"}, {"-list", "-utf8"}};
  std::map<std::string, int> exact, total;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.file + " " + e.option);
    unlink("prog.bas");
    ASSERT_EQ(symlink((kCorpus + "/files/" + e.file).c_str(), "prog.bas"), 0);
    const Dialect dialect = e.option == "-tbs"   ? TurboBasic
                            : e.option == "-bxl" ? BasicXL
                            : e.option.empty()   ? AtariBasic
                                                 : BasicXE;
    const std::vector<Bytes> original = RenumberedLines(ReadBytes(dir, "prog.bas"), dialect);
    ASSERT_FALSE(original.empty());
    bool same = true;
    for (const std::vector<std::string>& form : forms) {
      SCOPED_TRACE(form.size() == 2 ? "-list -utf8" : form[0]);
      ASSERT_EQ(RunTool(Args("-short", e, form, "prog.bas", "first.lst")).status, 0);
      unlink("new.bas");
      ToolResult made = RunTool(Args("-tokenize", e, form, "first.lst", "new.bas"));
      EXPECT_EQ(made.status, 0);
      EXPECT_EQ(made.err, std::string(kShortBanner) + "Done!\n");
      ASSERT_EQ(RunTool(Args("-short", e, form, "new.bas", "second.lst")).status, 0);
      EXPECT_EQ(dir.Read("second.lst"), WithoutListerReports(dir.Read("first.lst")));
      same = same && RenumberedLines(ReadBytes(dir, "new.bas"), dialect) == original;
    }
    ++total[e.dialect];
    auto foreign = kForeignTokens.find(e.file);
    if (foreign == kForeignTokens.end()) {
      EXPECT_TRUE(same) << "the program lines differ from the original's";
    } else {
      EXPECT_FALSE(same) << "no longer differs: " << foreign->second;
    }
    if (same) ++exact[e.dialect];
  }
  for (const auto& t : total) {
    printf("Token streams reproduced, %s: %d of %d\n", t.first.c_str(), exact[t.first], t.second);
  }
}

// The damaged programs listed with -salvage: the lister's notes of damage
// in their listings are passed over, in every form; what the listing holds
// besides them is the tokenizer's to report.
TEST(TokenizeCorpus, NotesOfDamageArePassedOver) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::string line;
  std::getline(manifest, line);
  const std::vector<std::string> names = TabFields(line);
  size_t file = names.size(), option = names.size(), state = names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "file") file = i;
    if (names[i] == "option") option = i;
    if (names[i] == "state") state = i;
  }
  ASSERT_LT(std::max(file, std::max(option, state)), names.size());
  ScratchDir dir;
  int notes = 0;
  while (std::getline(manifest, line)) {
    std::vector<std::string> f = TabFields(line);
    f.resize(names.size() + 1);
    if (f[state] != "damaged") continue;
    SCOPED_TRACE(f[file]);
    unlink("prog.bas");
    ASSERT_EQ(symlink((kCorpus + "/files/" + f[file]).c_str(), "prog.bas"), 0);
    const Entry e{f[file], "", f[option]};
    for (const std::vector<std::string>& form : {std::vector<std::string>{"-utf8"}, {"-atari"}}) {
      std::vector<std::string> list = Args("-short", e, form, "prog.bas", "first.lst");
      list.insert(list.begin() + 1, "-salvage");
      RunTool(list);
      const std::string listing = dir.Read("first.lst");
      if (listing.find("***") != std::string::npos) ++notes;
      unlink("new.bas");
      ToolResult made = RunTool(Args("-tokenize", e, form, "first.lst", "new.bas"));
      EXPECT_EQ(made.err.find("no line number"), std::string::npos) << made.err;
    }
  }
  EXPECT_GT(notes, 0);
}
