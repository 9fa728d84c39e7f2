#include "context/listing.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// A destination that keeps the bytes of every write apart: a socket whose
// messages arrive as they were sent, read by a thread of its own.
class Destination {
 public:
  Destination() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) return;
    int size = 1 << 20;
    setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    reader = std::thread([this, in = ends[1]] {
      std::vector<char> message(1 << 20);
      ssize_t got;
      while ((got = recv(in, message.data(), message.size(), 0)) > 0) {
        writes.push_back(static_cast<size_t>(got));
        bytes.append(message.data(), static_cast<size_t>(got));
      }
      close(in);
    });
    stream = fdopen(ends[0], "w");
  }
  // Waits for everything sent; the listing must have closed the stream.
  void Wait() {
    if (reader.joinable()) reader.join();
  }
  FILE* stream = nullptr;
  std::string bytes;
  std::vector<size_t> writes;

 private:
  std::thread reader;
};

// Text of `count` bytes that shows where each byte belongs.
std::string Pattern(size_t count, char first) {
  std::string text(count, ' ');
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<char>(first + i % 23);
  return text;
}

}  // namespace

// Every way of writing, in runs that cross piece ends: the bytes arrive in
// order, and every write but those of a flush and the last ends at a
// multiple of 64 KiB of the destination.
TEST(CListing, WritesPiecesThatEndOnPieceBoundaries) {
  Destination destination;
  ASSERT_NE(destination.stream, nullptr);
  std::string expected;
  std::vector<size_t> flushedAt;
  {
    CListing listing(destination.stream, true, "socket");
    for (int round = 0; round < 40; ++round) {
      std::string small = Pattern(static_cast<size_t>(round * 37 % 300), 'a');
      listing.Write(small.data(), small.size());
      expected += small;
      listing.Byte('\n');
      expected += '\n';
      listing.Text("PRINT ");
      expected += "PRINT ";
      listing.Printf("%d-%s;", round, "x");
      expected += std::to_string(round) + "-x;";
      std::string blocks(150, 'R');
      listing.Write(blocks.data(), blocks.size());
      expected += blocks;
      if (round % 7 == 3) {
        std::string large = Pattern(static_cast<size_t>(5000 + round * 4001), 'A');
        listing.Write(large.data(), large.size());
        expected += large;
      }
      // Formatted text longer than the buffer, and longer than its room.
      if (round % 11 == 5) {
        std::string wide(round == 5 ? 70000 : 6000, 'W');
        listing.Printf("%s", wide.c_str());
        expected += wide;
      }
      if (round % 13 == 12) {
        listing.Flush();
        flushedAt.push_back(expected.size());
      }
    }
    EXPECT_TRUE(listing.Finish());
  }
  destination.Wait();
  EXPECT_TRUE(destination.bytes == expected);
  ASSERT_GT(destination.writes.size(), 10u);
  size_t offset = 0;
  for (size_t i = 0; i + 1 < destination.writes.size(); ++i) {
    offset += destination.writes[i];
    bool flush = false;
    for (size_t at : flushedAt) flush = flush || at == offset;
    if (!flush) {
      EXPECT_EQ(offset % CListing::kPiece, 0u) << "write " << i << " ends at " << offset;
    }
  }
}

// A listing that gathers into a text keeps every write in order, a large
// one included, and holds it all once finished.
TEST(Listing, GathersIntoAText) {
  std::string text;
  const std::string large(3 * CListing::kPiece, 'x');
  {
    CListing listing(&text, "memory", AtasciiBytes);
    EXPECT_FALSE(listing.Discards());
    listing.Text("10 PRINT ");
    listing.ProgramText("\"A\"");
    listing.Write(large.data(), large.size());
    listing.Printf("%d\n", 20);
    EXPECT_TRUE(listing.Finish());
  }
  EXPECT_TRUE(text == "10 PRINT \"A\"" + large + "20\n") << text.size();
}
