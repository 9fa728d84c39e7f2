#include "context/diagnostic.h"

#include <cstdio>

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      break;
  }
  return "note";
}

const char* DamageKindName(DamageKind kind) {
  static const char* const kNames[] = {
      "header",       "variable-type", "line-size",         "line-too-short",    "statement-size",
      "end-of-input", "runaway-text",  "unknown-statement", "unknown-extension", "unknown-operand",
      "bank-end",
  };
  static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(DamageKind::kBankEnd) + 1,
                "a name for every kind");
  return kNames[static_cast<size_t>(kind)];
}

std::string ShownOnTerminal(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) c = '?';
  }
  return shown;
}

std::string WithoutLineEnd(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  return text.substr(0, end);
}

std::string Rendered(const Diagnostic& diagnostic) {
  std::string out;
  if (!diagnostic.file.empty() && diagnostic.line > 0) {
    out = diagnostic.file + ":" + std::to_string(diagnostic.line) + ":";
    if (diagnostic.column > 0) out += std::to_string(diagnostic.column) + ":";
    out +=
        std::string(" ") + SeverityName(diagnostic.severity) + ": " + WithoutLineEnd(diagnostic.text) + "\n";
  } else {
    out = diagnostic.text;
  }
  if (!diagnostic.hint.empty()) out += "hint: " + diagnostic.hint + "\n";
  return out;
}

void AppendFormatted(std::string& text, const char* format, va_list args) {
  char line[256];
  va_list again;
  va_copy(again, args);
  const int length = vsnprintf(line, sizeof line, format, args);
  if (length > 0 && static_cast<size_t>(length) < sizeof line) {
    text.append(line, static_cast<size_t>(length));
  } else if (length > 0) {
    const size_t from = text.size();
    text.resize(from + static_cast<size_t>(length) + 1);
    vsnprintf(&text[from], static_cast<size_t>(length) + 1, format, again);
    text.resize(from + static_cast<size_t>(length));
  }
  va_end(again);
}
