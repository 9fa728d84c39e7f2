#include "support/atascii_reader.h"

#include <cstdio>
#include <string>

#include "atascii/from_utf8.h"
#include "support/tool_runner.h"

namespace fixture {

bool DecodeUtf8(const std::string& text, std::u32string& points) {
  points.clear();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    size_t length = DecodeUtf8Char(bytes + i, text.size() - i, &c);
    if (length == 0) return false;
    points.push_back(c);
    i += length;
  }
  return true;
}

namespace {

bool StartsWith(const std::u32string& points, size_t at, const char* ascii) {
  for (size_t k = 0; ascii[k]; ++k) {
    if (at + k >= points.size() || points[at + k] != static_cast<char32_t>(ascii[k])) return false;
  }
  return true;
}

}  // namespace

std::string ReadBack(const std::string& listing, bool terminal, std::string& bytes) {
  bytes.clear();
  std::u32string points;
  if (!DecodeUtf8(listing, points)) return "not UTF-8";
  bool inverse = false;
  int line = 1;
  auto at = [&line](const char* what) { return std::string(what) + " in line " + std::to_string(line); };
  for (size_t i = 0; i < points.size(); ++i) {
    char32_t c = points[i];
    if (!terminal && c == '{') {
      if (!StartsWith(points, i, "{inv}")) return at("a brace that is no marker");
      inverse = !inverse;
      i += 4;
    } else if (terminal && c == 0x1B) {
      if (StartsWith(points, i, "\x1B[7m") && !inverse) {
        inverse = true;
        i += 3;
      } else if (StartsWith(points, i, "\x1B[27m") && inverse) {
        inverse = false;
        i += 4;
      } else {
        return at("an escape that does not switch reverse video");
      }
    } else if (c == '\n') {
      if (inverse) return at("an inverse run open at the end");
      bytes += '\n';
      ++line;
    } else if (ByteOfPicture(c) >= 0) {
      if (terminal || inverse) return at("a picture inside a run or on a terminal");
      bytes += static_cast<char>(ByteOfPicture(c));
    } else if (ByteOfGlyph(c) >= 0) {
      bytes += static_cast<char>(ByteOfGlyph(c) | (inverse ? 0x80 : 0));
    } else if (c >= 0x20 && c < 0x7F && !inverse) {
      bytes += static_cast<char>(c);
    } else {
      char text[64];
      snprintf(text, sizeof text, "U+%04X, which no byte is written as,", static_cast<unsigned>(c));
      return at(text);
    }
  }
  return inverse ? at("an inverse run open at the end") : "";
}

namespace {

// The messages that do not depend on the text form: a line feed in program
// text breaks a line only where lines end with one, which the UTF-8 forms
// write otherwise, so its warning and hint are left out.
std::string FormlessMessages(const std::string& err) {
  std::string kept;
  for (size_t at = 0; at < err.size();) {
    size_t end = err.find('\n', at);
    end = end == std::string::npos ? err.size() : end + 1;
    const std::string line = err.substr(at, end - at);
    if (line.find("a line feed byte, which this listing writes as a line break") == std::string::npos &&
        line.find("-atari or -utf8 writes it") == std::string::npos)
      kept += line;
    at = end;
  }
  return kept;
}

}  // namespace

std::string CheckTextForms(const std::vector<std::string>& args) {
  ToolResult raw = RunTool(args);
  for (bool terminal : {false, true}) {
    const std::string form = terminal ? "-ansi" : "-utf8";
    std::vector<std::string> with = {form};
    with.insert(with.end(), args.begin(), args.end());
    ToolResult r = RunTool(with);
    if (r.status != raw.status || r.err != FormlessMessages(raw.err))
      return form + ": other messages or status";
    std::u32string points;
    if (!DecodeUtf8(r.out, points)) return form + ": not UTF-8";
    for (char32_t c : points) {
      bool control = (c < 0x20 && c != '\n' && !(terminal && c == 0x1B)) || (c >= 0x7F && c <= 0x9F);
      if (control) {
        char text[48];
        snprintf(text, sizeof text, ": the control character U+%04X", static_cast<unsigned>(c));
        return form + text;
      }
    }
    std::string bytes;
    std::string fault = ReadBack(r.out, terminal, bytes);
    if (!fault.empty()) return form + ": " + fault;
    if (bytes != raw.out) {
      size_t at = 0;
      while (at < bytes.size() && at < raw.out.size() && bytes[at] == raw.out[at]) ++at;
      return form + ": reads back other than the raw listing from byte " + std::to_string(at);
    }
  }
  return "";
}

}  // namespace fixture
