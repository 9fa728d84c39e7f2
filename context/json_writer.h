// A JSON document written into a string, as the run's data printer writes
// it: members of the outer two levels one to a line, indented, and so the
// elements of an array one level deeper, so that each line of a listing,
// variable, diagnostic or directory entry stands on a line of its own;
// anything deeper on one line.
//
// Strings are taken as bytes: UTF-8 is kept, any byte that is not part of
// a UTF-8 character stands for the character of that number (Latin-1), so
// that every name a file or a host gives comes out as valid JSON. Control
// characters and DEL are escaped, so that no byte of the document can
// steer a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CJsonWriter {
 public:
  explicit CJsonWriter(std::string& out) : out(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The name of the next member of the object being written.
  void Key(const char* key);

  void String(const char* text, size_t length);
  void String(const std::string& text) { String(text.data(), text.size()); }
  void Number(int64_t value);
  void Bool(bool value);
  void Null();

  // Key and value in one.
  template <typename T>
  void Member(const char* key, const T& value) {
    Key(key);
    Value(value);
  }

 private:
  void Value(const std::string& text) { String(text); }
  void Value(const char* text) { String(text, CountOf(text)); }
  void Value(bool value) { Bool(value); }
  void Value(int value) { Number(value); }
  void Value(unsigned value) { Number(value); }
  void Value(int64_t value) { Number(value); }
  static size_t CountOf(const char* text);

  void Open(char bracket);
  void Close(char bracket);
  // Whether the innermost open level puts each element on a line of its own.
  bool Expanded() const;
  // Before a value: the separator, and a new line where the level takes one.
  void Separate();
  void NewLine(size_t depth);
  static void Escaped(std::string& out, const char* text, size_t length);

  std::string& out;
  struct Level {
    bool array;
    bool started;  // it holds an element yet
  };
  std::vector<Level> levels;
  bool afterKey = false;
};
