// Lists every real program of the corpus with the option its manifest
// names. Intact programs must list cleanly; damaged ones must end without a
// crash, refused by the header check or listed with their damage reported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/atascii_reader.h"
#include "support/listing_fold.h"
#include "support/tab_fields.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kCorpus = LISTOMAT_CORPUS_DIR;

struct Entry {
  std::string file;
  int size = 0;
  std::string option;
  bool intact = false;
  std::string reason;
};

// Columns are found by their names in the first row.
std::vector<Entry> ReadManifest(std::ifstream& manifest) {
  std::string line;
  std::getline(manifest, line);
  std::vector<std::string> names = TabFields(line);
  auto column = [&names](const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    ADD_FAILURE() << "manifest has no column " << name;
    return names.size();
  };
  size_t file = column("file"), size = column("size"), option = column("option"), state = column("state"),
         reason = column("reason");
  std::vector<Entry> entries;
  while (std::getline(manifest, line)) {
    if (line.empty()) continue;
    std::vector<std::string> f = TabFields(line);
    f.resize(names.size());
    Entry e;
    e.file = f[file];
    e.size = std::atoi(f[size].c_str());
    e.option = f[option];
    e.intact = f[state] == "intact";
    e.reason = f[reason];
    EXPECT_TRUE(e.intact || f[state] == "damaged") << e.file << ": state " << f[state];
    entries.push_back(e);
  }
  return entries;
}

// The messages the decoders write into the listing. A bare "***" is not
// enough: REM text can hold asterisks.
const char* const kDamageMessages[] = {"***Line size mismatch", "***Command size",
                                       "***Unexpected end of file", "***Line too short"};

// The tool takes relative paths only, so each program is reached through a
// link in the scratch folder.
ToolResult List(const Entry& e, const std::string& listing, const std::vector<std::string>& options = {}) {
  std::vector<std::string> args = options;
  if (!e.option.empty()) args.push_back(e.option);
  args.push_back("prog.bas");
  args.push_back(listing);
  unlink("prog.bas");
  EXPECT_EQ(symlink((kCorpus + "/files/" + e.file).c_str(), "prog.bas"), 0);
  return RunTool(args);
}

// Whether a line numbered 32768 was listed: the number at the start of the
// listing or of a line.
bool ListsImmediateLine(const std::string& listing) {
  for (size_t at = listing.find("32768 "); at != std::string::npos; at = listing.find("32768 ", at + 1))
    if (at == 0 || listing[at - 1] == '\n' || listing[at - 1] == '\x9B') return true;
  return false;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Corpus, EveryRealProgramLists) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ASSERT_FALSE(entries.empty());

  ScratchDir dir;
  int intact = 0;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.file + " " + e.option + (e.intact ? " (intact)" : " (damaged: " + e.reason + ")"));
    struct stat info;
    ASSERT_EQ(stat((kCorpus + "/files/" + e.file).c_str(), &info), 0);
    ASSERT_EQ(info.st_size, e.size);

    ToolResult r = List(e, "out.lst");
    std::string listing = dir.Read("out.lst");
    if (e.intact) {
      ++intact;
      EXPECT_EQ(r.status, 0);
      for (const char* message : kDamageMessages)
        EXPECT_EQ(listing.find(message), std::string::npos) << message;
      EXPECT_EQ(r.err.find("File may contain some errors!"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.substr(r.err.size() < 6 ? 0 : r.err.size() - 6), "Done!\n");
      // Every intact program ends with the immediate-mode line that saved it.
      EXPECT_NE(listing.find("Immediate code starts here:\n32768 "), std::string::npos);
    } else if (e.reason.find("shorter than STARP'") != std::string::npos) {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("File Length Incorrect!\n"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("Done!"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err.substr(r.err.size() < 6 ? 0 : r.err.size() - 6), "Done!\n");
    }
  }
  EXPECT_GT(intact, 0);
}

// The intact programs in the other two output modes, listed to standard
// output: no damage where the full listing had none, and no immediate-mode
// line.
TEST(Corpus, ShortAndAtariOutputOfEveryIntactProgram) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ScratchDir dir;
  for (const Entry& e : entries) {
    if (!e.intact) continue;
    SCOPED_TRACE(e.file + " " + e.option);
    for (const char* mode : {"-short", "-atari"}) {
      SCOPED_TRACE(mode);
      std::vector<std::string> args = {mode};
      if (!e.option.empty()) args.push_back(e.option);
      args.push_back("prog.bas");
      unlink("prog.bas");
      ASSERT_EQ(symlink((kCorpus + "/files/" + e.file).c_str(), "prog.bas"), 0);
      ToolResult r = RunTool(args);
      EXPECT_EQ(r.status, 0);
      EXPECT_FALSE(r.out.empty());
      for (const char* message : kDamageMessages)
        EXPECT_EQ(r.out.find(message), std::string::npos) << message;
      EXPECT_EQ(r.err.find("File may contain some errors!"), std::string::npos);
      EXPECT_FALSE(ListsImmediateLine(r.out));
    }
  }
}

// The interpreter's own LIST form of every real program, damaged ones too:
// the same run with the same messages, and line by line the same tokens;
// only blanks, letter case and the form of numbers may differ.
TEST(Corpus, ListFormChangesOnlyBlanksCaseAndNumbers) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ScratchDir dir;
  int changed = 0;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.file + " " + e.option);
    ToolResult plain = List(e, "plain.lst");
    std::vector<std::string> args = {"-list"};
    if (!e.option.empty()) args.push_back(e.option);
    args.push_back("prog.bas");
    args.push_back("list.lst");
    ToolResult list = RunTool(args);
    EXPECT_EQ(list.status, plain.status);
    EXPECT_EQ(list.err, plain.err);
    std::vector<std::string> before = SplitLines(dir.Read("plain.lst"));
    std::vector<std::string> after = SplitLines(dir.Read("list.lst"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      ASSERT_EQ(FoldListing(after[i]), FoldListing(before[i])) << before[i] << "\n" << after[i];
    }
    if (before != after) ++changed;
  }
  EXPECT_GT(changed, 0);
}

// Every program, damaged ones too, in full output as UTF-8: valid, free of
// control characters, and read back to the raw listing byte for byte; on a
// terminal every reverse-video run closed on its line.
TEST(Corpus, EveryProgramAsUtf8ReadsBackToTheRawListing) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ScratchDir dir;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.file + " " + e.option);
    std::vector<std::string> args;
    if (!e.option.empty()) args.push_back(e.option);
    args.push_back("prog.bas");
    unlink("prog.bas");
    ASSERT_EQ(symlink((kCorpus + "/files/" + e.file).c_str(), "prog.bas"), 0);
    EXPECT_EQ(CheckTextForms(args), "");
  }
}

namespace {

// The file's own account of its code, read here without the tool: STMTAB',
// STMCUR' and STARP' relocated from the header (saved with LOMEM 0).
struct CodeLayout {
  unsigned stmtab, stmcur, starp;
};

CodeLayout ReadCodeLayout(const std::string& file) {
  auto word = [&file](size_t at) {
    return at + 1 < file.size()
               ? static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8
               : 0u;
  };
  unsigned delta = (word(2) - word(0) - 14) & 0xFFFF;
  return {(word(8) - delta) & 0xFFFF, (word(10) - delta) & 0xFFFF, (word(12) - delta) & 0xFFFF};
}

// The numbers of the program lines that lie wholly inside the file, walked
// by their length bytes from STMTAB' until the chain breaks or the file ends.
std::vector<unsigned> WholeLines(const std::string& file, const CodeLayout& l) {
  std::vector<unsigned> numbers;
  for (size_t at = l.stmtab; at < l.stmcur && at + 3 <= file.size();) {
    unsigned length = static_cast<unsigned char>(file[at + 2]);
    if (length < 3 || at + length > file.size()) break;
    numbers.push_back(static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8);
    at += length;
  }
  return numbers;
}

std::vector<std::string> MainCodeLines(const std::string& listing) {
  const std::string from = "Main code starts here:\n", to = "\nImmediate code starts here:\n";
  size_t start = listing.find(from), end = listing.find(to);
  std::vector<std::string> lines;
  if (start == std::string::npos || end == std::string::npos) return lines;
  std::stringstream section(listing.substr(start + from.size(), end - start - from.size()));
  for (std::string line; std::getline(section, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// A damaged program under -salvage: a cut one lists every line that lies
// wholly inside it, in order, and reports where it ends; one whose header
// adds up lists exactly as without the option.
TEST(Corpus, SalvageListsWhatEveryDamagedProgramHolds) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ScratchDir dir;
  int cut = 0;
  for (const Entry& e : entries) {
    if (e.intact) continue;
    SCOPED_TRACE(e.file + " (" + e.reason + ")");
    std::ifstream in(kCorpus + "/files/" + e.file, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ToolResult r = List(e, "out.lst", {"-salvage"});
    std::string listing = dir.Read("out.lst");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.substr(r.err.size() < 6 ? 0 : r.err.size() - 6), "Done!\n");

    CodeLayout layout = ReadCodeLayout(file);
    if (file.size() < layout.starp) {
      ++cut;
      EXPECT_NE(r.err.find("File Length Incorrect!\nFile may contain some errors!\n"), std::string::npos)
          << r.err;
      char report[48];
      snprintf(report, sizeof report, "***Unexpected end of file. (%04zX)\n", file.size());
      EXPECT_NE(listing.find(report), std::string::npos) << report;
      std::vector<unsigned> numbers = WholeLines(file, layout);
      std::vector<std::string> lines = MainCodeLines(listing);
      ASSERT_GE(lines.size(), numbers.size());
      for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(lines[i].rfind(std::to_string(numbers[i]) + " ", 0), 0u) << lines[i];
    } else {
      ToolResult plain = List(e, "plain.lst");
      EXPECT_EQ(listing, dir.Read("plain.lst"));
      EXPECT_EQ(r.err, plain.err);
    }
  }
  EXPECT_GT(cut, 0);
}

// Every real program, intact or damaged, lists under -auto byte for byte as
// with the dialect option its manifest names (or as a dialect that lists
// it alike), the report of the detected dialect apart; a damaged one also
// under -salvage.
TEST(Corpus, AutoListsEveryRealProgramAsItsDialect) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ScratchDir dir;
  const std::string names[] = {"Atari Basic", "Turbo Basic", "Basic XL", "Basic XE"};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.file + " " + e.option + (e.intact ? "" : " (damaged: " + e.reason + ")"));
    ToolResult given = List(e, "given.lst");
    Entry bare = e;
    bare.option.clear();
    ToolResult detected = List(bare, "detected.lst", {"-auto"});
    EXPECT_EQ(detected.status, given.status);
    EXPECT_EQ(dir.Read("detected.lst"), dir.Read("given.lst"));

    // The report stands right after the banner, unless the header was refused.
    std::string messages = WithoutBanner(detected.err);
    std::string banner = detected.err.substr(0, detected.err.size() - messages.size());
    if (messages.rfind("Dialect: ", 0) == 0) {
      size_t end = messages.find('\n');
      std::string name = messages.substr(9, end - 9 - std::string(" (detected)").size());
      EXPECT_EQ(messages.substr(9 + name.size(), end - 9 - name.size()), " (detected)");
      EXPECT_NE(std::find(std::begin(names), std::end(names), name), std::end(names)) << name;
      messages.erase(0, end + 1);
    } else {
      EXPECT_EQ(given.status, 1) << "no dialect reported: " << messages;
    }
    EXPECT_EQ(banner + messages, given.err);

    // Salvaged, a damaged program is examined as far as it goes.
    if (!e.intact) {
      List(e, "given.lst", {"-salvage"});
      List(bare, "detected.lst", {"-salvage", "-auto"});
      EXPECT_EQ(dir.Read("detected.lst"), dir.Read("given.lst")) << "with -salvage";
    }
  }
}

// The program held in memory lists exactly as the one read through its
// handle, damaged or not: the same standard output, standard error,
// listing file and exit status, in every output mode.
TEST(Corpus, BothInputStreamsListEveryProgramAlike) {
  std::ifstream manifest(kCorpus + "/manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no real programs here: " << kCorpus << "/manifest.tsv is absent";
  std::vector<Entry> entries = ReadManifest(manifest);
  ASSERT_FALSE(entries.empty());
  ScratchDir dir;
  const std::vector<std::vector<std::string>> modes = {{}, {"-short"}, {"-atari"}};
  for (const Entry& e : entries) {
    unlink("prog.bas");
    ASSERT_EQ(symlink((kCorpus + "/files/" + e.file).c_str(), "prog.bas"), 0);
    for (const std::vector<std::string>& mode : modes) {
      std::vector<std::string> args = mode;
      if (!e.option.empty()) args.push_back(e.option);
      args.push_back("prog.bas");
      // Full and Atari output into a file, short output on standard output.
      if (mode.empty() || mode[0] == "-atari") args.push_back("out.lst");
      SCOPED_TRACE(e.file + " " + (mode.empty() ? "full" : mode[0]) + " " + e.option);
      Observed memory;
      EXPECT_EQ(DifferenceThroughBothStreams(args, dir, &memory), "");
      if (e.intact) {
        EXPECT_FALSE(memory.result.out.empty() && memory.listing.empty());
      }
    }
  }
}
