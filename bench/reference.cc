// The floor a listing run is measured against: what any lister of the file
// must do at the least. Reads the input in one go, then writes as many
// bytes as the listing has to the same destination in 64 KiB pieces: the
// listing file, created or truncated as the tool does it, or standard
// output.
//
//   bench_reference FILE BYTES [LISTING]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

const size_t kPiece = 65536;
char piece[kPiece];

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int input = ::open(argv[1], O_RDONLY);
  if (input < 0) return 1;
  struct stat info;
  if (::fstat(input, &info) != 0) return 1;
  size_t size = static_cast<size_t>(info.st_size);
  unsigned char* bytes = static_cast<unsigned char*>(malloc(size + 1));
  if (!bytes || ::read(input, bytes, size) != static_cast<ssize_t>(size)) return 1;
  ::close(input);

  int output = argc > 3 ? ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666) : 1;
  if (output < 0) return 1;
  // The pieces carry the input's bytes, so that what is read is used.
  memcpy(piece, bytes, size < kPiece ? size : kPiece);
  for (long long left = atoll(argv[2]); left > 0; left -= static_cast<long long>(kPiece)) {
    size_t count = left < static_cast<long long>(kPiece) ? static_cast<size_t>(left) : kPiece;
    if (::write(output, piece, count) != static_cast<ssize_t>(count)) return 1;
  }
  if (argc > 3 && ::close(output) != 0) return 1;
  free(bytes);
  return 0;
}
