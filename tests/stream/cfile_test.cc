/*
 * Exercises a file object over a POSIX descriptor: opening, positioned reads and writes, and what
 * its state says after failures. The fixture writes small files into a scratch directory, and the
 * tests open them by bare name. Results are checked from two sides, through the object's own
 * position, length and last-write flag, and from outside through the descriptor table, stat and
 * the bytes on disk. Several tests depend on the order of their transfers, because each step
 * starts from the position and flag the previous one left.
 */
#include "stream/cfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// Differs from 0, 1 and -1, so a count that a call did store cannot pass for an untouched one.
const int kUntouched = 77;

// The lowest free descriptor: a handle that a failed Open leaves open would
// move it up.
int LowestFreeDescriptor() {
  // POSIX dup returns the lowest free number, and closing it at once leaves the descriptor table
  // as it was.
  int fd = dup(2);
  close(fd);
  return fd;
}

// F_GETFD only queries the descriptor's flags, so the check does not disturb an open file.
bool IsOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1; }

class CFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("abc.bin", Raw({0x41, 0x42, 0x43}));
    dir.Write("ten.bin", Bytes(10, 0x55));
    dir.Write("empty.bin", Bytes{});
  }
  ScratchDir dir;
};

TEST_F(CFileTest, FailedOpensLeaveTheObjectClosed) {
  // POSIX lets a directory be opened for reading, so getting a descriptor is not proof of a usable
  // file. One that is obtained and then rejected has to be closed again.
  for (const char* path : {"missing.bin", "."}) {  // no file; a directory
    SCOPED_TRACE(path);
    int freeBefore = LowestFreeDescriptor();
    CFile f;
    EXPECT_EQ(f.Open(path), 0);
    EXPECT_EQ(f.IsOpen(), 0);
    EXPECT_EQ(f.GetHandle(), 0);
    EXPECT_EQ(LowestFreeDescriptor(), freeBefore);

    // Handle 0 means none: Close must not close standard input.
    int stdinWas = IsOpenDescriptor(0);
    f.Close();
    // Compared with the earlier state, since the test may be run with standard input already
    // closed.
    EXPECT_EQ(IsOpenDescriptor(0), stdinWas);
    unsigned char byte = 0;
    int transferred = kUntouched;
    EXPECT_EQ(f.Read(&byte, 1, &transferred), 0);
    EXPECT_EQ(transferred, kUntouched);
  }
}

TEST_F(CFileTest, SecondOpenIsRefusedAndKeepsTheFirstFile) {
  CFile f;
  ASSERT_EQ(f.Open("abc.bin"), 1);
  int handle = f.GetHandle();
  EXPECT_EQ(f.Open("ten.bin"), 0);
  EXPECT_EQ(f.Create("new.bin"), 0);
  // The refusal has to come before the disk is touched, or an empty file would be left behind.
  EXPECT_FALSE(dir.Exists("new.bin"));
  EXPECT_EQ(f.IsOpen(), 1);
  EXPECT_EQ(f.GetHandle(), handle);
  EXPECT_EQ(f.GetLength(), 3);
  EXPECT_EQ(f.ReadByte(), 0x41);
}

TEST_F(CFileTest, OpenTakesTheLengthAndStartsAtTheFirstByte) {
  CFile empty;
  ASSERT_EQ(empty.Open("empty.bin"), 1);
  EXPECT_EQ(empty.GetLength(), 0);

  CFile f;
  ASSERT_EQ(f.Open("abc.bin"), 1);
  EXPECT_EQ(f.GetLength(), 3);
  EXPECT_EQ(f.IsLastWrite(), 0);
  EXPECT_EQ(f.ReadByte(), 0x41);
  EXPECT_EQ(f.GetPosition(), 1);
}

TEST_F(CFileTest, WordsAndLongsFollowTheirByteOrderOnDisk) {
  // The last two bytes have their high bit set, so widening them as signed values would spoil the
  // long.
  dir.Write("order.bin", Raw({0x01, 0x02, 0x83, 0xF4}));
  CFile f;
  ASSERT_EQ(f.Open("order.bin"), 1);
  EXPECT_EQ(f.ReadWord(), 0x0201);
  f.Seek(0, 0);
  EXPECT_EQ(f.ReadWordBE(), 0x0102);
  f.Seek(0, 0);
  EXPECT_EQ(f.ReadLong(), 0xF4830201u);
  EXPECT_EQ(f.GetPosition(), 4);
}

TEST_F(CFileTest, CreateWritesWhatTheReadsGiveBack) {
  dir.Write("out.bin", Bytes(40, 0xEE));  // truncated by Create
  CFile f;
  ASSERT_EQ(f.Create("out.bin"), 1);
  EXPECT_EQ(f.GetLength(), 0);
  f.WriteWord(0x1234);
  f.WriteWordBE(0x1234);
  f.WriteLong(0x89ABCDEFu);
  EXPECT_EQ(f.GetPosition(), 8);
  f.Seek(0, 0);
  EXPECT_EQ(f.ReadWord(), 0x1234);
  EXPECT_EQ(f.ReadWordBE(), 0x1234);
  EXPECT_EQ(f.ReadLong(), 0x89ABCDEFu);
  f.Close();

  // Eight bytes and nothing after them: the 40 old ones are gone. None of the eight is zero, so
  // the comparison with a C string covers them all.
  EXPECT_EQ(dir.Read("out.bin"), "\x34\x12\x12\x34\xEF\xCD\xAB\x89");
}

TEST_F(CFileTest, CreateMakesAFileForTheOwnerOnly) {
  CFile f;
  // The name must be new, because POSIX applies the mode only when open creates the file; an
  // existing one keeps its own.
  ASSERT_EQ(f.Create("new.bin"), 1);
  EXPECT_EQ(f.GetLength(), 0);
  struct stat info;
  ASSERT_EQ(stat("new.bin", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CFileTest, SkipAdvancesThePosition) {
  CFile f;
  ASSERT_EQ(f.Open("ten.bin"), 1);
  f.Seek(2, 0);
  f.Skip(5);
  EXPECT_EQ(f.GetPosition(), 7);
  f.Skip(-7);
  EXPECT_EQ(f.GetPosition(), 0);
}

TEST_F(CFileTest, ReadAtTheEndSucceedsWithNothingAndKeepsThePosition) {
  CFile f;
  ASSERT_EQ(f.Open("abc.bin"), 1);
  unsigned char buffer[4] = {9, 9, 9, 9};
  int transferred = kUntouched;
  f.Seek(1, 0);
  EXPECT_EQ(f.Read(buffer, 4, &transferred), 1);  // the two bytes left
  // A short read counts as success, so the caller has to look at the count to learn how much
  // arrived.
  EXPECT_EQ(transferred, 2);
  EXPECT_EQ(f.GetPosition(), 3);

  EXPECT_EQ(f.Read(buffer, 4, &transferred), 1);
  EXPECT_EQ(transferred, 0);
  EXPECT_EQ(f.GetPosition(), 3);
  // A 0 from ReadByte can be a stored byte or the end of the file; the unchanged position tells
  // them apart.
  EXPECT_EQ(f.ReadByte(), 0);
  EXPECT_EQ(f.ReadWord(), 0);
  EXPECT_EQ(f.GetPosition(), 3);
}

TEST_F(CFileTest, FailedSeekShowsAsPositionMinusOne) {
  CFile f;
  ASSERT_EQ(f.Open("abc.bin"), 1);
  f.Seek(2, 0);
  EXPECT_EQ(f.Seek(-5, 0), 1);  // the result does not show the failure
  EXPECT_EQ(f.GetPosition(), -1);
  f.Seek(2, 0);
  // Origin 1 counts from the current position: 2 - 3 falls before the start of the file, so the
  // seek fails.
  f.Seek(-3, 1);
  EXPECT_EQ(f.GetPosition(), -1);
  // The handle's offset did not move, and the next read reports it again.
  EXPECT_EQ(f.ReadByte(), 0x43);
  EXPECT_EQ(f.GetPosition(), 3);
}

TEST_F(CFileTest, TransfersOnAClosedObjectFailAndStoreNothing) {
  CFile fresh;
  CFile closed;
  ASSERT_EQ(closed.Create("w.bin"), 1);
  closed.WriteByte(1);
  closed.Close();
  // Closing resets the flag, although the last transfer was a write.
  EXPECT_EQ(closed.IsLastWrite(), 0);
  for (CFile* f : {&fresh, &closed}) {
    unsigned char byte = 0x5A;
    int transferred = kUntouched;
    EXPECT_EQ(f->Read(&byte, 1, &transferred), 0);
    EXPECT_EQ(transferred, kUntouched);
    EXPECT_EQ(f->Write(&byte, 1, &transferred), 0);
    // On a closed object the count is left alone, while a transfer the system refuses on an open
    // one stores -1.
    EXPECT_EQ(transferred, kUntouched);
    EXPECT_EQ(f->IsLastWrite(), 0);
  }
  EXPECT_EQ(dir.Read("w.bin"), "\x01");
}

TEST_F(CFileTest, LastWriteFollowsTheTransfers) {
  // A null buffer makes the operating system refuse the transfer.
  void* refused = nullptr;
  int transferred = kUntouched;
  CFile f;
  ASSERT_EQ(f.Create("w.bin"), 1);
  EXPECT_EQ(f.IsLastWrite(), 0);
  f.WriteByte(0x31);
  EXPECT_EQ(f.IsLastWrite(), 1);

  EXPECT_EQ(f.Write(refused, 1, &transferred), 0);
  EXPECT_EQ(transferred, -1);
  EXPECT_EQ(f.IsLastWrite(), 1);  // a failed write changes nothing
  EXPECT_EQ(f.GetPosition(), 1);

  f.Seek(0, 0);
  EXPECT_EQ(f.Read(refused, 1, &transferred), 0);
  EXPECT_EQ(transferred, -1);
  EXPECT_EQ(f.IsLastWrite(), 0);  // any read clears it, failed or not
  EXPECT_EQ(f.GetPosition(), 0);

  f.WriteByte(0x32);
  EXPECT_EQ(f.IsLastWrite(), 1);
  // Refused while the flag is 1, and again below while it is 0: the flag keeps its value both
  // times, so a failed write neither sets nor clears it.
  EXPECT_EQ(f.Write(refused, 1, &transferred), 0);
  EXPECT_EQ(f.IsLastWrite(), 1);
  f.ReadByte();  // at the end: nothing read, still a read
  EXPECT_EQ(f.IsLastWrite(), 0);
  EXPECT_EQ(f.Write(refused, 1, &transferred), 0);
  EXPECT_EQ(f.IsLastWrite(), 0);
  f.Close();
  // The second byte replaced the first after the seek to 0, and the refused writes added nothing.
  EXPECT_EQ(dir.Read("w.bin"), "\x32");
}

TEST_F(CFileTest, DestructionClosesTheHandleOnce) {
  int handle = 0;
  {
    CFile f;
    ASSERT_EQ(f.Open("abc.bin"), 1);
    handle = f.GetHandle();
    f.Close();
    f.Close();  // safe to repeat
    EXPECT_FALSE(IsOpenDescriptor(handle));
    ASSERT_EQ(f.Open("abc.bin"), 1);  // a closed object opens again
    // Fetched again because the new Open may get a different descriptor number.
    handle = f.GetHandle();
  }
  // The object has gone out of scope without a Close, so its destructor must have released the
  // descriptor.
  EXPECT_FALSE(IsOpenDescriptor(handle));
}

}  // namespace
