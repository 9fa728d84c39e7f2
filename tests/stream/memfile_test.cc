#include "stream/memfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "stream/cfile.h"
#include "support/program_builder.h"
#include "support/stream_ops.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

using K = StreamOpKind;

struct Sequence {
  const char* name;
  std::vector<StreamOp> ops;
};

// The sequences for a file of `n` bytes: every kind of read, from every
// place a seek can lead to, and each seek read after.
std::vector<Sequence> Sequences(int32_t n) {
  return {
      {"bytes and words from the start",
       {Op(K::kReadByte), Op(K::kReadWord), Op(K::kReadWordBE), Op(K::kReadLong), Op(K::kReadByte),
        Op(K::kReadLong)}},
      {"reads of 0, 1, several and more than remain",
       {OpRead(0), OpRead(1), OpRead(3), OpRead(0), OpRead(n), OpRead(n + 10), OpRead(1), OpRead(0),
        OpRead(-1)}},
      {"one read of everything, twice", {OpRead(n), OpRead(n), OpSeek(0, 0), OpRead(n + 1), OpRead(n + 1)}},
      {"from the start: inside, the end, past it, before it",
       {OpSeek(0, 0), OpRead(2), OpSeek(n / 2, 0), OpRead(4), OpSeek(n, 0), OpRead(1), Op(K::kReadByte),
        OpSeek(n + 5, 0), OpRead(1), Op(K::kReadWord), OpSeek(3, 0), OpSeek(-1, 0), OpRead(1), OpSeek(-1, 0),
        Op(K::kReadByte)}},
      {"from the current position: forwards, back, past the end, before the start",
       {OpSeek(2, 0), OpSeek(1, 1), OpRead(1), OpSeek(-2, 1), OpRead(2), OpSeek(0, 1), OpSeek(n, 1),
        OpRead(1), OpSeek(-n, 1), OpRead(1), OpSeek(-(n + 3), 1), OpRead(1), OpSeek(-(n + 3), 1), OpRead(0)}},
      {"from the end: the end, inside, the start, past both ends",
       {OpSeek(0, 2), OpRead(1), OpSeek(-1, 2), OpRead(2), OpSeek(-n, 2), OpRead(1), OpSeek(-(n + 1), 2),
        Op(K::kReadByte), OpSeek(7, 2), OpRead(1), Op(K::kReadByte)}},
      {"a failed seek is noticed by the next transfer of nothing",
       {OpSeek(3, 0), OpSeek(-4, 1), OpRead(0), OpSeek(INT32_MIN, 2), Op(K::kWrite, 0), OpSeek(-1, 1),
        Op(K::kSkip, -1), Op(K::kReadWord)}},
      {"skips",
       {Op(K::kSkip, 1), Op(K::kReadByte), Op(K::kSkip, -2), Op(K::kReadByte), Op(K::kSkip, n),
        Op(K::kReadByte), Op(K::kSkip, 0), Op(K::kSkip, -n - 1), Op(K::kReadByte)}},
      {"32-bit extremes and positions beyond them",
       {OpSeek(INT32_MAX, 0), OpRead(1), OpSeek(INT32_MAX, 1), OpRead(1), Op(K::kSkip, 2), OpRead(1),
        OpSeek(INT32_MIN, 1), OpRead(0), OpSeek(INT32_MIN, 1), OpSeek(INT32_MAX, 2), OpRead(1),
        OpSeek(INT32_MIN, 0), OpRead(0), OpSeek(INT32_MIN, 2), Op(K::kReadByte)}},
      // Each file system has a largest offset; past it the seek fails.
      {"far beyond any end",
       {Op(K::kSkipFar, 4000), OpRead(1), Op(K::kSkipFar, 4000), Op(K::kSkipFar, 4000), OpRead(0),
        Op(K::kSkipFar, 4000), OpRead(1), OpSeek(1, 0), OpRead(1)}},
      {"an origin other than 0, 1 and 2 counts from the start",
       {OpSeek(2, 1), OpSeek(1, 3), OpRead(1), OpSeek(2, -1), Op(K::kReadByte), OpSeek(-1, 7), OpRead(1)}},
      {"writes fail on a read-only handle, but not the empty one",
       {Op(K::kWrite, 1), Op(K::kWrite, 4), Op(K::kWriteByte, 0x41), OpRead(1), Op(K::kWrite, 0),
        Op(K::kWrite, 1), Op(K::kWrite, -5), OpRead(0), Op(K::kWrite, 1), OpSeek(1, 0), OpRead(1),
        Op(K::kWrite, 0), Op(K::kReadByte), Op(K::kWrite, 0), Op(K::kReadWord), Op(K::kWriteByte, 1),
        Op(K::kReadByte)}},
      {"no buffer",
       {Op(K::kReadNoBuffer, 1), Op(K::kReadNoBuffer, 0), OpSeek(0, 2), Op(K::kReadNoBuffer, 1),
        OpSeek(-1, 2), Op(K::kReadNoBuffer, 5), OpRead(1)}},
      {"after Close",
       {OpRead(1), Op(K::kClose), OpRead(1), Op(K::kReadByte), OpSeek(1, 0), Op(K::kWrite, 0),
        Op(K::kWrite, 1), OpSeek(0, 1), Op(K::kClose)}},
  };
}

struct File {
  const char* name;
  Bytes bytes;
};

std::vector<File> Files() {
  Bytes large(70000);
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
  return {{"empty", {}},
          {"one byte", Raw({0x9B})},
          {"ten bytes", Raw({0x00, 0x01, 0x02, 0x83, 0xF4, 0xFF, 0x10, 0x20, 0x30, 0x40})},
          {"70000 bytes", large}};
}

// Where the files are written: the scratch folder and, where there is
// one, a memory-backed folder, whose file system has other limits.
std::vector<std::string> Folders(const ScratchDir& dir) {
  std::vector<std::string> folders = {dir.Path()};
  if (access("/dev/shm", W_OK) == 0) folders.push_back("/dev/shm");
  return folders;
}

int LowestFreeDescriptor() {
  int fd = dup(2);
  close(fd);
  return fd;
}

}  // namespace

TEST(CMemFile, EveryStepShowsWhatTheHandleStreamShows) {
  ScratchDir dir;
  for (const std::string& folder : Folders(dir)) {
    for (const File& file : Files()) {
      const std::string path = folder + "/memfile-test-" + std::to_string(getpid()) + ".bin";
      ASSERT_TRUE(WriteFile(path, file.bytes));
      const int32_t length = static_cast<int32_t>(file.bytes.size());
      for (const Sequence& sequence : Sequences(length)) {
        SCOPED_TRACE(folder + ", " + file.name + ", " + sequence.name);
        CFile disk;
        CMemFile memory;
        ASSERT_EQ(disk.Open(path.c_str()), 1);
        ASSERT_EQ(memory.Open(path.c_str()), 1);
        EXPECT_EQ(memory.GetLength(), disk.GetLength());
        EXPECT_EQ(memory.IsLastWrite(), disk.IsLastWrite());
        for (const StreamOp& op : sequence.ops) {
          StreamStep expected = Apply(disk, op);
          StreamStep got = Apply(memory, op);
          ASSERT_EQ(got, expected) << Describe(op) << "\n  handle: " << Describe(expected)
                                   << "\n  memory: " << Describe(got);
        }
        EXPECT_EQ(memory.GetLength(), disk.GetLength());
      }
      unlink(path.c_str());
    }
  }
}

// What the run falls back on CFile for: the object stays closed and no
// descriptor is left open.
TEST(CMemFile, RefusesWhatIsNotARegularFileThatReadsWhole) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  std::vector<const char*> paths = {"missing.bin", ".", "fifo"};
  // A regular file whose size the system gives as 0 but which holds text.
  if (access("/proc/self/status", R_OK) == 0) paths.push_back("/proc/self/status");
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    int freeBefore = LowestFreeDescriptor();
    CMemFile f;
    EXPECT_EQ(f.Open(path), 0);  // a FIFO must not wait for a writer here
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore);
    unsigned char byte = 0;
    int transferred = kNothingStored;
    EXPECT_EQ(f.Read(&byte, 1, &transferred), 0);
    EXPECT_EQ(transferred, kNothingStored);
  }
}

TEST(CMemFile, SecondOpenIsRefusedAndAClosedObjectOpensAgain) {
  ScratchDir dir;
  dir.Write("abc.bin", Raw({0x41, 0x42, 0x43}));
  dir.Write("ten.bin", Bytes(10, 0x55));
  int handle = 0;
  {
    CMemFile f;
    ASSERT_EQ(f.Open("abc.bin"), 1);
    EXPECT_EQ(f.Open("ten.bin"), 0);
    EXPECT_EQ(f.GetLength(), 3);
    EXPECT_EQ(f.ReadByte(), 0x41);
    f.Seek(2, 0);
    handle = f.GetHandle();
    f.Close();
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
    EXPECT_EQ(f.GetHandle(), 0);
    f.Close();  // safe to repeat: handle 0 is none, standard input stays open
    EXPECT_NE(fcntl(0, F_GETFD), -1);
    ASSERT_EQ(f.Open("ten.bin"), 1);
    EXPECT_EQ(f.GetLength(), 10);
    EXPECT_EQ(f.GetPosition(), 2);  // as with the handle: opening sets no position
    EXPECT_EQ(f.ReadByte(), 0x55);
    EXPECT_EQ(f.GetPosition(), 1);
    handle = f.GetHandle();
    EXPECT_NE(fcntl(handle, F_GETFD), -1);
  }
  EXPECT_EQ(fcntl(handle, F_GETFD), -1);  // destruction closes it
}

// Bytes already in memory, as a file read out of a disk image: each step
// is the one the handle stream shows over a file of the same bytes in a
// memory-backed folder, whose file system sets no limit on seeks either.
TEST(CMemFile, BytesInMemoryShowWhatAFileOfThemShows) {
  if (access("/dev/shm", W_OK) != 0) GTEST_SKIP() << "no memory-backed folder /dev/shm to compare with";
  for (const File& file : Files()) {
    const std::string path = "/dev/shm/memfile-bytes-test-" + std::to_string(getpid()) + ".bin";
    ASSERT_TRUE(WriteFile(path, file.bytes));
    const int32_t length = static_cast<int32_t>(file.bytes.size());
    for (const Sequence& sequence : Sequences(length)) {
      SCOPED_TRACE(std::string(file.name) + ", " + sequence.name);
      CFile disk;
      CMemFile memory;
      ASSERT_EQ(disk.Open(path.c_str()), 1);
      Bytes copy = file.bytes;
      ASSERT_EQ(memory.OpenBytes(copy.data(), copy.size()), 1);
      std::fill(copy.begin(), copy.end(), 0xEE);  // the stream keeps bytes of its own
      EXPECT_EQ(memory.GetLength(), disk.GetLength());
      for (const StreamOp& op : sequence.ops) {
        StreamStep expected = Apply(disk, op);
        StreamStep got = Apply(memory, op);
        ASSERT_EQ(got, expected) << Describe(op) << "\n  handle: " << Describe(expected)
                                 << "\n  memory: " << Describe(got);
      }
    }
    unlink(path.c_str());
  }
}

TEST(CMemFile, BytesInMemoryHaveNoHandle) {
  const int freeBefore = LowestFreeDescriptor();
  CMemFile f;
  ASSERT_EQ(f.OpenBytes("AB", 2), 1);
  EXPECT_EQ(f.GetHandle(), -1);
  EXPECT_EQ(f.OpenBytes("C", 1), 0);
  EXPECT_EQ(f.Open("/dev/null"), 0);
  EXPECT_EQ(f.ReadWord(), 0x4241);
  f.Close();
  EXPECT_EQ(LowestFreeDescriptor(), freeBefore);
  ASSERT_EQ(f.OpenBytes(nullptr, 0), 1);
  EXPECT_EQ(f.GetLength(), 0);
  EXPECT_EQ(f.ReadByte(), 0);
}
