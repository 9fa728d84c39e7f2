// The floor a listing run is measured against: the reads the input stream
// must make and nothing else. Opens the file, takes its length the way the
// stream does, then reads it to the end one byte at a time, asking for the
// handle's offset after every read.
//
//   bench_reference FILE
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int handle = ::open(argv[1], O_RDONLY);
  if (handle < 0) return 1;
  ::lseek(handle, 0, SEEK_END);
  ::lseek(handle, 0, SEEK_SET);
  unsigned char byte;
  unsigned sum = 0;  // keeps the loop honest
  while (::read(handle, &byte, 1) == 1) {
    sum += byte;
    ::lseek(handle, 0, SEEK_CUR);
  }
  ::close(handle);
  return sum == 0xFFFFFFFFu ? 3 : 0;
}
