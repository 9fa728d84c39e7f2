// The least any decoder of a program does: writing the pieces of its
// listing (each name, keyword, number, string constant, sign and line end)
// one after another into a listing buffer. Splits a listing into such
// pieces, keeps one copy of each distinct piece, and times copying the
// whole sequence the way the clean-line decoder copies a name (whole
// 32-byte blocks, the buffer's whole 64 KiB pieces moved on), warm, in this
// process, best of the runs. No decoder can make that listing faster than
// this on one core.
//
//   bench_piece_copy LISTING [RUNS]
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const size_t kBlock = 32;
const size_t kPiece = 65536;
const size_t kRoom = 16384;

bool IsNameByte(unsigned char c) { return std::isalnum(c) != 0; }

// Where the piece that starts at `at` ends.
size_t PieceEnd(const std::string& text, size_t at) {
  unsigned char c = static_cast<unsigned char>(text[at]);
  size_t end = at + 1;
  if (std::isalpha(c)) {
    while (end < text.size() && IsNameByte(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '$') ++end;
    if (end < text.size() && text[end] == '(') ++end;
  } else if (std::isdigit(c) || c == '.') {
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
      ++end;
    if (end + 1 < text.size() && text[end] == 'e' && (text[end + 1] == '+' || text[end + 1] == '-')) {
      end += 2;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
  } else if (c == '"') {
    while (end < text.size() && text[end] != '"' && text[end] != '\n') ++end;
    if (end < text.size() && text[end] == '"') ++end;
  }
  return end;
}

struct Piece {
  size_t at;  // in the table of distinct pieces
  size_t length;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: bench_piece_copy LISTING [RUNS]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file && !file.eof()) return 1;
  int runs = argc > 2 ? atoi(argv[2]) : 200;

  // Each distinct piece once, with room to its next whole block and one
  // block more, as the decoder's name tables have.
  std::string table;
  std::map<std::string, size_t> seen;
  std::vector<Piece> pieces;
  for (size_t at = 0; at < text.size();) {
    size_t end = PieceEnd(text, at);
    std::string piece = text.substr(at, end - at);
    if (piece.size() > kRoom - kBlock) {
      fprintf(stderr, "a piece of %zu bytes: not a listing\n", piece.size());
      return 1;
    }
    auto found = seen.find(piece);
    if (found == seen.end()) {
      found = seen.emplace(piece, table.size()).first;
      table += piece;
      table.append(kBlock - piece.size() % kBlock + kBlock, '\0');
    }
    pieces.push_back(Piece{found->second, piece.size()});
    at = end;
  }

  std::vector<char> buffer(kPiece + kRoom);
  double best = 1e30;
  size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    char* out = buffer.data();
    written = 0;
    for (const Piece& p : pieces) {
      const char* from = table.data() + p.at;
      for (size_t done = 0; done < p.length; done += kBlock) memcpy(out + done, from + done, kBlock);
      out += p.length;
      size_t used = static_cast<size_t>(out - buffer.data());
      if (used >= kPiece) {
        written += kPiece;
        memmove(buffer.data(), buffer.data() + kPiece, used - kPiece);
        out = buffer.data() + (used - kPiece);
      }
    }
    written += static_cast<size_t>(out - buffer.data());
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, us);
  }
  if (written != text.size()) {
    fprintf(stderr, "copied %zu bytes of %zu\n", written, text.size());
    return 1;
  }
  printf("%zu pieces (%zu distinct), %zu bytes: best of %d runs %.0f us, %.2f GB/s\n", pieces.size(),
         seen.size(), written, runs, best, static_cast<double>(written) / best / 1e3);
  return 0;
}
