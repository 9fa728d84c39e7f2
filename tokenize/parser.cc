#include "tokenize/parser.h"

#include <cstring>

size_t MatchWord(const uint8_t* text, size_t count, const char* word, size_t length) {
  if (length > count) return 0;
  for (size_t i = 0; i < length; ++i) {
    if (Upper(text[i]) != static_cast<unsigned char>(word[i])) return 0;
  }
  return length;
}

bool Parser::TakeWord(const char* word, int wordLength) {
  SkipBlanks();
  size_t matched = MatchWord(text + at, length - at, word, static_cast<size_t>(wordLength));
  if (matched == 0) return false;
  at += matched;
  return true;
}

bool Parser::TakeWord(const char* word) { return TakeWord(word, static_cast<int>(strlen(word))); }
