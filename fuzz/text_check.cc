/*
 * Walks the listing once, taking at each position a reverse-video escape or one UTF-8 sequence,
 * and fails at the first that is neither. SequenceAt decodes and measures; IsCleanUtf8Listing
 * judges the character and tracks open reverse video.
 */
#include "text_check.h"

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
size_t SequenceAt(const std::string& text, size_t at, char32_t& c) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t more = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : 3;
  if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return 0;
  if (text.size() - at <= more) return 0;
  c = more == 0 ? lead : lead & (0x3F >> more);
  for (size_t k = 1; k <= more; ++k) {
    unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes to 0, below
  // the 0x800 that three bytes need.
  if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return more + 1;
}

}  // namespace

bool IsCleanUtf8Listing(const std::string& listing, bool terminal) {
  bool reversed = false;
  for (size_t at = 0; at < listing.size();) {
    // A repeated ESC[7m is not matched here, so its ESC fails the control check below.
    if (terminal && listing.compare(at, 4, "\x1B[7m") == 0 && !reversed) {
      reversed = true;
      at += 4;
      continue;
    }
    if (terminal && listing.compare(at, 5, "\x1B[27m") == 0 && reversed) {
      reversed = false;
      at += 5;
      continue;
    }
    char32_t c = 0;
    size_t length = SequenceAt(listing, at, c);
    if (length == 0) return false;
    if (c == '\n' && reversed) return false;
    if ((c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) return false;
    at += length;
  }
  return !reversed;
}
