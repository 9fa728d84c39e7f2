#include "context/json_writer.h"

#include <gtest/gtest.h>

#include <string>

// The outer two levels one member a line, anything deeper on one line.
TEST(CJsonWriter, LaysOutTheOuterLevelsALineAMember) {
  std::string out;
  CJsonWriter json(out);
  json.BeginObject();
  json.Member("status", 0);
  json.Key("lines");
  json.BeginArray();
  json.BeginObject();
  json.Member("number", 10);
  json.Member("whole", true);
  json.EndObject();
  json.EndArray();
  json.Key("none");
  json.BeginArray();
  json.EndArray();
  json.Key("dialect");
  json.Null();
  // An array one level deeper still takes a line an element.
  json.Key("directory");
  json.BeginObject();
  json.Key("entries");
  json.BeginArray();
  json.BeginObject();
  json.Member("path", "A");
  json.Key("dialect");
  json.BeginObject();
  json.Member("option", "");
  json.EndObject();
  json.EndObject();
  json.EndArray();
  json.EndObject();
  json.EndObject();
  EXPECT_EQ(out,
            "{\n"
            "  \"status\": 0,\n"
            "  \"lines\": [\n"
            "    {\"number\": 10, \"whole\": true}\n"
            "  ],\n"
            "  \"none\": [],\n"
            "  \"dialect\": null,\n"
            "  \"directory\": {\n"
            "    \"entries\": [\n"
            "      {\"path\": \"A\", \"dialect\": {\"option\": \"\"}}\n"
            "    ]\n"
            "  }\n"
            "}\n");
}

// UTF-8 stays; a byte of no UTF-8 character is its Latin-1 character;
// control characters, DEL and the C1 controls are escaped.
TEST(CJsonWriter, EscapesWhatCouldSteerATerminalAndKeepsTheRest) {
  struct Case {
    std::string bytes;
    std::string written;
  };
  const Case cases[] = {
      {"PRINT \"HI\"", "\"PRINT \\\"HI\\\"\""},
      {"a\\b\tc\nd", "\"a\\\\b\\tc\\nd\""},
      {"\x1B[31m\x7F", "\"\\u001b[31m\\u007f\""},
      {"\xE2\x99\xA5 \xC3\xA9", "\"\xE2\x99\xA5 \xC3\xA9\""},  // ♥ é
      {"\xFF\xC1", "\"\xC3\xBF\xC3\x81\""},                    // ÿ Á: no UTF-8
      {"\x9B", "\"\\u009b\""},                                 // a lone CSI byte
      {"\xC2\x9B", "\"\\u009b\""},                             // CSI as UTF-8
      {"\xE2\x99", "\"\xC3\xA2\\u0099\""},                     // a character cut short
      {"\xED\xA0\x80", "\"\xC3\xAD\xC2\xA0\\u0080\""},         // a surrogate is no character
      {std::string("A\0B", 3), "\"A\\u0000B\""},
  };
  for (const Case& c : cases) {
    std::string out;
    CJsonWriter json(out);
    json.String(c.bytes);
    EXPECT_EQ(out, c.written) << c.bytes;
  }
}
