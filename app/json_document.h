// The JSON document of a run (`-json`): what the run found, gathered as it
// finds it, and written once at its end as doc/listomat.schema.json
// describes it. The listing's text of each line is cut out of the listing
// the run wrote in the -utf8 form, so that the two always agree.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "context/diagnostic.h"
#include "context/findings.h"
#include "dialect/dialect.h"
#include "program/layout.h"

struct JsonLine {
  CodeSection section;
  int bank;
  int32_t offset;
  unsigned number;
  uint64_t textFrom, textTo;
  bool whole;
};

struct JsonVariable {
  unsigned row;
  int number;
  int typeByte;
  std::string name;
};

struct JsonEntry {
  std::string path;
  uint64_t size = 0;
  uint32_t sectors = 0;
  bool locked = false;
  bool basic = false;
  std::optional<Dialect> dialect;
  bool sound = true;
  bool lookedInto = true;
  std::string remarks;
};

struct JsonProgram {
  std::string path;
  bool written = false;
  uint64_t size = 0;
  int lines = 0;
  int reported = 0;
};

class CRunDocument : public CFindings {
 public:
  // "list", "directory", "tokenize" or "usage".
  std::string command = "list";
  int status = 1;
  // How the run ended, as the schema names it.
  std::string outcome = "stopped";
  std::optional<bool> damaged;

  struct Source {
    std::string path;
    std::string kind;   // "program", "image", "text" or "missing"
    std::string inner;  // a path inside an image
    std::optional<uint64_t> size;
    std::optional<bool> basic;
  };
  std::optional<Source> source;

  // Each as the schema's dialect object; set where the run has one.
  bool hasDialect = false;
  std::optional<Dialect> dialect;
  bool hasDetected = false;
  std::optional<Dialect> detectedDialect;
  bool hasSuggested = false;
  std::optional<Dialect> suggestedDialect;

  std::optional<ProgramLayout> header;
  bool listed = false;  // variables and lines were read
  std::vector<JsonVariable> variables;
  std::map<int, std::string> repeated;  // by name number
  std::vector<JsonLine> lines;
  std::string listing;  // the -utf8 listing that the lines' texts are cut out of
  std::vector<DamageRecord> damage;
  std::vector<Diagnostic> diagnostics;

  struct Directory {
    bool readable = false;
    std::string dos;               // the DOS whose directory it is
    std::optional<uint32_t> free;  // its free sectors, where its map counts them
    bool complete = true;          // false where it was read only in part
    std::vector<JsonEntry> entries;
  };
  std::optional<Directory> directory;
  std::optional<JsonProgram> program;

  bool usage = false;
  std::string usageText;
  std::vector<std::string> options;

  void Range(CodeSection section, int bank) override {
    this->section = section;
    this->bank = bank;
  }
  void Line(int32_t offset, unsigned number, uint64_t textFrom, uint64_t textTo, bool whole) override {
    lines.push_back({section, bank, offset, number, textFrom, textTo, whole});
  }
  void Variable(unsigned row, int number, int typeByte, const char* name) override {
    variables.push_back({row, number, typeByte, name});
  }
  void RepeatedName(int number, const char* name) override { repeated[number] = name; }

  // The whole document, ended by a line feed.
  std::string Text() const;

 private:
  CodeSection section = CodeSection::kMain;
  int bank = 0;
};
