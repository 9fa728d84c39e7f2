#include "tokenize/tokenize.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dialect/choice.h"
#include "dialect/description.h"
#include "stream/host_file.h"
#include "tokenize/grammar.h"
#include "tokenize/line.h"
#include "tokenize/line_store.h"
#include "tokenize/lister_notes.h"
#include "tokenize/names.h"
#include "tokenize/program_file.h"
#include "tokenize/text_lines.h"

namespace {

// The text tokenized in one dialect, its messages kept until the dialect
// is chosen.
struct Pass {
  Pass(Dialect dialect, const std::string& textName)
      : grammar(GrammarOf(dialect)), names(grammar.description.maxVariables), textName(textName) {}

  const Grammar& grammar;
  NameTable names;
  LineStore lines;
  int syntaxErrors = 0;
  int reported = 0;
  const std::string& textName;
  std::vector<Diagnostic> said;

  // A message about the text line `line`, at `column` of it.
  void Say(Severity severity, int line, uint32_t column, const char* format, ...)
      __attribute__((format(printf, 5, 6))) {
    Diagnostic diagnostic;
    va_list args;
    va_start(args, format);
    AppendFormatted(diagnostic.text, format, args);
    va_end(args);
    diagnostic.severity = severity;
    diagnostic.file = textName;
    diagnostic.line = line;
    diagnostic.column = static_cast<int32_t>(column);
    said.push_back(std::move(diagnostic));
  }
};

// Tokenizes bytes[from..to) of a text line and keeps or reports it.
void Store(Pass& pass, const TextLine& line, size_t from, size_t to, LineBuilder& out) {
  size_t blank = from;
  while (blank < to && IsBlank(line.bytes[blank])) ++blank;
  if (blank == to) return;
  LineResult r = TokenizeLine(pass.grammar, line.bytes + from, to - from, pass.names, out);
  const uint32_t start = line.Column(blank);
  switch (r.outcome) {
    case LineOutcome::kStored:
    case LineOutcome::kErrorText:
      break;
    case LineOutcome::kSyntaxError:
      ++pass.syntaxErrors;
      ++pass.reported;
      pass.Say(Severity::kError, line.number, line.Column(from + r.faultAt),
               "expected %s; line %u kept as a syntax error\n", r.expected, r.number);
      break;
    case LineOutcome::kNoNumber:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "no line number, skipped\n");
      return;
    case LineOutcome::kBadNumber:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "line number above 32767, skipped\n");
      return;
    case LineOutcome::kNoStatement:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "line %u: no statement after the number, skipped\n",
               r.number);
      return;
    case LineOutcome::kTooLong:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "line %u is longer than 255 bytes tokenized, skipped\n",
               r.number);
      return;
    case LineOutcome::kTooDeep:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "line %u nests operands more than %d deep, skipped\n",
               r.number, kMostNesting);
      return;
    case LineOutcome::kTooManyNames:
      ++pass.reported;
      pass.Say(Severity::kError, line.number, start, "line %u names more than %d variables, skipped\n",
               r.number, pass.grammar.description.maxVariables);
      return;
  }
  if (pass.lines.Put(r.number, r.bytes, r.length))
    pass.Say(Severity::kWarning, line.number, start, "line %u given again, the later one kept\n", r.number);
}

void Tokenize(Pass& pass, const uint8_t* text, size_t size, TextLayout layout) {
  TextLines lines(text, size, layout);
  TextLine line;
  LineBuilder out;
  while (lines.Next(&line)) {
    if (!line.readable) {
      ++pass.reported;
      if (line.fault.point == 0) {
        pass.Say(Severity::kError, line.number, line.FaultColumn(), "not UTF-8, skipped\n");
      } else {
        pass.Say(Severity::kError, line.number, line.FaultColumn(), "U+%04X is no Atari character, skipped\n",
                 static_cast<unsigned>(line.fault.point));
      }
      continue;
    }
    // 0x9B ends a line for ENTER wherever it stands.
    for (size_t from = 0; from <= line.length;) {
      const void* stop = memchr(line.bytes + from, kAtasciiEndOfLine, line.length - from);
      size_t end = stop ? static_cast<size_t>(static_cast<const uint8_t*>(stop) - line.bytes) : line.length;
      // The lister's own notes say nothing of the program's text.
      Store(pass, line, from + ListerNotesLength(line.bytes + from, end - from, layout == TextLayout::kAtari),
            end, out);
      if (!stop) break;
      from = end + 1;
    }
  }
}

// The option that selects the dialect, for a message.
const char* OptionOf(Dialect dialect) {
  const char* option = Describe(dialect).option;
  return option[0] ? option : "none";
}

}  // namespace

bool TokenizeText(const uint8_t* text, size_t size, const TokenizeOptions& options,
                  const std::string& saveName, CMessages& messages, TokenizedProgram* program) {
  *program = TokenizedProgram{};
  // BASIC XE with banks is a file's, and tokenizes as BASIC XE.
  Dialect chosen = Describe(options.dialect).dialect;
  if (options.detect) {
    // The dialect with the fewest syntax errors, of those alike the first
    // (dialect/choice.h).
    DialectTrial best{};
    for (int i = 0; i < kDialectCount; ++i) {
      Pass trial(kDialectOrder[i], options.textName);
      Tokenize(trial, text, size, options.layout);
      const DialectTrial tried{kDialectOrder[i], trial.syntaxErrors, 0};
      if (i == 0 || Prefers(tried, best)) best = tried;
      // Nothing is scored: none after it is taken before one without errors.
      if (best.problems == 0) break;
    }
    chosen = best.dialect;
    messages.Note("Dialect: %s (detected)\n", DialectName(chosen));
  }
  Pass pass(chosen, options.textName);
  Tokenize(pass, text, size, options.layout);
  for (const Diagnostic& diagnostic : pass.said) messages.Emit(diagnostic);
  if (!options.detect && options.suggestDialect && pass.syntaxErrors > 0) {
    for (Dialect dialect : kDialectOrder) {
      if (dialect == chosen) continue;
      Pass trial(dialect, options.textName);
      Tokenize(trial, text, size, options.layout);
      if (trial.syntaxErrors > 0) continue;
      messages.Note("Every line tokenizes as %s (option %s)\n", DialectName(dialect), OptionOf(dialect));
      program->suggested = dialect;
      break;
    }
  }
  program->dialect = chosen;
  program->lines = pass.lines.Count();
  program->reported = pass.reported;
  if (pass.lines.Count() == 0) {
    messages.Report("No program line to tokenize\n");
    return false;
  }
  if (!ProgramFile(pass.names, pass.lines, saveName, &program->file)) {
    program->file.clear();
    messages.Report("The program does not fit the memory a program file addresses\n");
    return false;
  }
  return true;
}

namespace {

// The whole file, and its handle left open for comparing paths with;
// false, with *tooLong set for a text longer than any listing, when it
// cannot be read.
bool ReadWhole(const char* path, std::vector<uint8_t>* bytes, int* handle, bool* tooLong) {
  *handle = HostOpenForReading(path);
  HostFileInfo info;
  if (*handle < 0 || !HostHandleInfoOf(*handle, &info) || info.kind == HostFileKind::kDirectory) return false;
  // A regular file says its size; a pipe or a device is read only so far.
  if (info.kind == HostFileKind::kRegular && info.size > kMostTextBytes) {
    *tooLong = true;
    return false;
  }
  uint8_t chunk[65536];
  for (int64_t got;
       (got = HostReadAt(*handle, chunk, sizeof chunk, static_cast<int64_t>(bytes->size()))) != 0;) {
    if (got < 0) return false;
    bytes->insert(bytes->end(), chunk, chunk + got);
    if (static_cast<int64_t>(bytes->size()) > kMostTextBytes) {
      *tooLong = true;
      return false;
    }
  }
  return true;
}

// Closes the handle however the run ends.
struct Handle {
  int value = -1;
  ~Handle() {
    if (value >= 0) HostClose(value);
  }
};

}  // namespace

int TokenizeFile(const TokenizeOptions& options, const char* textPath, const char* programPath,
                 CMessages& messages, TokenizedProgram* made) {
  TokenizedProgram ignored;
  TokenizedProgram& program = made ? *made : ignored;
  program = TokenizedProgram{};
  std::vector<uint8_t> text;
  Handle handle;
  bool tooLong = false;
  if (!ReadWhole(textPath, &text, &handle.value, &tooLong)) {
    if (tooLong) {
      messages.Report(
          "Input file '%s' holds more than %lld bytes, far more than any program's listing; not read\n",
          textPath, static_cast<long long>(kMostTextBytes));
    } else {
      messages.Report("Can't open input file '%s'\n", textPath);
    }
    return 1;
  }
  // Replacing the text we read would lose it.
  if (HostIsSameFile(programPath, handle.value)) {
    messages.Report("Output file '%s' is the input file\n", programPath);
    return 1;
  }
  TokenizeOptions named = options;
  if (named.textName.empty()) named.textName = textPath;
  if (!TokenizeText(text.data(), text.size(), named, SaveName(programPath), messages, &program)) return 1;
  // A file there already is worth more than a program with lines missing.
  HostFileInfo existing;
  if (program.reported > 0 && HostEntryInfoOf(programPath, &existing)) {
    messages.Note("Lines reported: %d\n", program.reported);
    messages.Report("Output file '%s' kept as it was: not every line tokenized\n", programPath);
    messages.Hint(
        "mend the lines reported, or name a new file to get the program with them kept as syntax "
        "errors, as ENTER keeps them");
    return 1;
  }
  std::string error;
  if (!WriteProgramFile(programPath, program.file, &error)) {
    messages.Report("Can't create output file '%s': %s\n", programPath, error.c_str());
    return 1;
  }
  program.written = true;
  if (program.reported > 0) messages.Note("Lines reported: %d\n", program.reported);
  if (!options.quiet) messages.Note("Done!\n");
  return program.reported > 0 ? 1 : 0;
}
