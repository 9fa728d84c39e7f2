/*
 * Rewrites a listing in one pass into a form that ignores spacing, letter case and the spelling of
 * numbers.
 */
#include "support/listing_fold.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace fixture {

namespace {

bool IsDigit(char c) { return isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string FoldListing(const std::string& listing) {
  std::string folded;
  const char* text = listing.c_str();
  size_t size = listing.size();
  for (size_t i = 0; i < size;) {
    char c = text[i];
    if (c == ' ') {
      ++i;
    } else if (c == '$') {
      folded += c;
      // Zeros are dropped only while another hex digit follows: "$000F" gives "$f", but "$0000"
      // keeps "$0".
      for (++i; i + 1 < size && text[i] == '0' && isxdigit(static_cast<unsigned char>(text[i + 1])); ++i) {
      }
    } else if (IsDigit(c) || (c == '.' && i + 1 < size && IsDigit(text[i + 1]))) {
      char* end = nullptr;
      // ".50" and "0.5" both come out as "0.5"; end tells where the number stopped.
      double value = strtod(text + i, &end);
      char number[32];
      snprintf(number, sizeof number, "%.10g", value);
      folded += number;
      i = static_cast<size_t>(end - text);
    } else {
      folded += static_cast<char>(tolower(static_cast<unsigned char>(c)));
      ++i;
    }
  }
  return folded;
}

}  // namespace fixture
