#include "support/atascii_reader.h"

#include <cstdio>
#include <unordered_map>

#include "atascii/glyphs.h"
#include "support/tool_runner.h"

namespace fixture {

bool DecodeUtf8(const std::string& text, std::u32string& points) {
  points.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int more = -1;  // continuation bytes
    if (lead < 0x80) {
      more = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
    }
    if (more < 0 || text.size() - i <= static_cast<size_t>(more)) return false;
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    points.push_back(c);
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

namespace {

struct Maps {
  std::unordered_map<char32_t, int> glyph;    // the normal glyphs, 0x00-0x7F
  std::unordered_map<char32_t, int> picture;  // the pictures of inverse bytes
  std::string fault;                          // a code point given to two bytes
};

const Maps& TableMaps() {
  static const Maps maps = [] {
    Maps m;
    auto add = [&m](std::unordered_map<char32_t, int>& map, char32_t c, int byte) {
      if (m.glyph.count(c) || m.picture.count(c)) {
        char text[64];
        snprintf(text, sizeof text, "U+%04X stands for two bytes", static_cast<unsigned>(c));
        m.fault = text;
      }
      map[c] = byte;
    };
    for (int b = 0; b < 0x80; ++b) add(m.glyph, kAtasciiGlyphs[b].glyph, b);
    for (int b = 0x80; b < 0x100; ++b) {
      if (kAtasciiGlyphs[b].picture) add(m.picture, kAtasciiGlyphs[b].picture, b);
    }
    return m;
  }();
  return maps;
}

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
  const Maps& maps = TableMaps();
  if (!maps.fault.empty()) return maps.fault;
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
    } else if (maps.picture.count(c)) {
      if (terminal || inverse) return at("a picture inside a run or on a terminal");
      bytes += static_cast<char>(maps.picture.at(c));
    } else if (maps.glyph.count(c)) {
      bytes += static_cast<char>(maps.glyph.at(c) | (inverse ? 0x80 : 0));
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

std::string CheckTextForms(const std::vector<std::string>& args) {
  ToolResult raw = RunTool(args);
  for (bool terminal : {false, true}) {
    const std::string form = terminal ? "-ansi" : "-utf8";
    std::vector<std::string> with = {form};
    with.insert(with.end(), args.begin(), args.end());
    ToolResult r = RunTool(with);
    if (r.status != raw.status || r.err != raw.err) return form + ": other messages or status";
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
