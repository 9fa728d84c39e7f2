// The host-file layer on this system: what a name is, files opened by it,
// a read at an offset, the one file behind several names, folders listed
// and made, and files replaced and removed.
#include "stream/host_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "support/tool_runner.h"

using namespace fixture;

namespace {

// The tests pass bare relative names to the system calls and the host layer as well as to `dir`,
// so they rely on the scratch folder being the current one.
class HostFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
    // and D, E and F are such digits. The length counts A, B, C, CR, LF, 0x1A, D, E, F: nine
    // bytes.
    dir.Write("abc.bin", std::string("ABC\r\n\x1A"
                                     "DEF",
                                     9));
    dir.Write("other.bin", std::string("ABC\r\n\x1A"
                                       "DEF",
                                       9));
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ASSERT_EQ(symlink("abc.bin", "link.bin"), 0);
  }
  ScratchDir dir;
};

TEST_F(HostFileTest, TellsRegularFilesFromFoldersAndMissingNames) {
  HostFileInfo info;
  ASSERT_TRUE(HostFileInfoOf("abc.bin", &info));
  EXPECT_EQ(info.kind, HostFileKind::kRegular);
  EXPECT_EQ(info.size, 9);
  ASSERT_TRUE(HostFileInfoOf("link.bin", &info));  // the file it leads to
  EXPECT_EQ(info.kind, HostFileKind::kRegular);
  ASSERT_TRUE(HostFileInfoOf("folder", &info));
  EXPECT_EQ(info.kind, HostFileKind::kDirectory);
  // A device is neither a regular file nor a folder, yet the call succeeds and gives it a kind of
  // its own; false is kept for names and handles that lead to nothing.
  ASSERT_TRUE(HostFileInfoOf("/dev/null", &info));
  EXPECT_EQ(info.kind, HostFileKind::kOther);
  EXPECT_FALSE(HostFileInfoOf("missing.bin", &info));
  EXPECT_FALSE(HostFileInfoOf("", &info));
  EXPECT_FALSE(HostHandleInfoOf(-1, &info));
}

TEST_F(HostFileTest, ReadsEveryByteAsItIsAndLeavesTheOffsetAlone) {
  const int handle = HostOpenForReading("abc.bin");
  ASSERT_GE(handle, 0);
  HostFileInfo info;
  ASSERT_TRUE(HostHandleInfoOf(handle, &info));
  EXPECT_EQ(info.kind, HostFileKind::kRegular);
  EXPECT_EQ(info.size, 9);
  // The offset is moved to 2 first, a place that neither a fresh handle (0) nor a read that
  // advanced it (3 + 6 = 9) would show afterwards.
  ASSERT_EQ(lseek(handle, 2, SEEK_SET), 2);
  char bytes[16] = {};
  // Sixteen bytes are asked for at offset 3 of a nine-byte file, so the result is the six that
  // remain: a short count, not a failure.
  EXPECT_EQ(HostReadAt(handle, bytes, sizeof bytes, 3), 6);
  EXPECT_EQ(std::string(bytes, 6), std::string("\r\n\x1A"
                                               "DEF",
                                               6));
  EXPECT_EQ(lseek(handle, 0, SEEK_CUR), 2);
  // A read at the very end gives 0, while the closed handle below gives -1, so callers can tell
  // the end of a file from an error.
  EXPECT_EQ(HostReadAt(handle, bytes, sizeof bytes, 9), 0);
  HostClose(handle);
  EXPECT_EQ(HostReadAt(handle, bytes, sizeof bytes, 0), -1);
  EXPECT_EQ(HostOpenForReading("missing.bin"), -1);
}

TEST_F(HostFileTest, CreatedFilesHoldTheBytesWritten) {
  // The old content had nine bytes and only seven are written, so any leftover tail would show in
  // the comparison. The bytes include a lone LF, a CR LF pair and 0x1A, which must all arrive
  // unchanged.
  FILE* stream = HostCreateStream("abc.bin");  // truncated
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(fwrite("1\n2\r\n\x1A\x9B", 1, 7, stream), 7u);
  ASSERT_EQ(fclose(stream), 0);
  EXPECT_EQ(dir.Read("abc.bin"), "1\n2\r\n\x1A\x9B");
  EXPECT_EQ(HostCreateStream("folder/missing/x.lst"), nullptr);

  const int handle = HostCreateForWriting("new.bin");
  ASSERT_GE(handle, 0);
  ASSERT_EQ(write(handle, "\x1A\n", 2), 2);
  HostClose(handle);
  EXPECT_EQ(dir.Read("new.bin"), "\x1A\n");
  struct stat status;
  ASSERT_EQ(stat("new.bin", &status), 0);
  // The mask drops the file type bits and leaves the permissions: a newly made file can be read
  // and written by its owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(HostFileTest, KnowsOneFileByEveryNameAndNoOtherFile) {
  const int handle = HostOpenForReading("abc.bin");
  ASSERT_GE(handle, 0);
  // The spellings differ as text, and one of them is a link, so comparing names could not pass
  // this; the file itself has to be compared.
  for (const char* same : {"abc.bin", "./abc.bin", "folder/../abc.bin", "link.bin"}) {
    SCOPED_TRACE(same);
    EXPECT_TRUE(HostIsSameFile(same, handle));
  }
  // Another file of the same bytes, a folder, a missing name.
  for (const char* other : {"other.bin", "folder", ".", "missing.bin"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(HostIsSameFile(other, handle));
  }
  HostClose(handle);
  // The name exists, but without a valid handle there is nothing for it to be the same as.
  EXPECT_FALSE(HostIsSameFile("abc.bin", -1));

  // By name alone, a folder too.
  HostFileIdentity file, again, folder, link;
  ASSERT_TRUE(HostIdentityOf("abc.bin", &file));
  ASSERT_TRUE(HostIdentityOf("folder/../abc.bin", &again));
  ASSERT_TRUE(HostIdentityOf("link.bin", &link));
  ASSERT_TRUE(HostIdentityOf("folder", &folder));
  EXPECT_TRUE(file == again);
  EXPECT_TRUE(file == link);
  EXPECT_FALSE(file == folder);
  HostFileIdentity other;
  ASSERT_TRUE(HostIdentityOf("other.bin", &other));
  EXPECT_FALSE(file == other);
  EXPECT_FALSE(HostIdentityOf("missing.bin", &other));
}

// Every entry once, each as what it is; a link is a link, whatever it
// leads to, a dangling one too.
TEST_F(HostFileTest, ListsAFolderWithoutFollowingLinks) {
  ASSERT_EQ(symlink("folder", "folder-link"), 0);
  ASSERT_EQ(symlink("missing.bin", "dangling"), 0);
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  std::vector<HostFolderEntry> entries;
  ASSERT_TRUE(HostListFolder(".", &entries));
  std::map<std::string, HostFileKind> kinds;
  // `emplace` reports false for a name already in the map, so an entry listed twice fails here
  // instead of vanishing into the map.
  for (const HostFolderEntry& entry : entries) EXPECT_TRUE(kinds.emplace(entry.name, entry.kind).second);
  const std::map<std::string, HostFileKind> expected = {
      {"abc.bin", HostFileKind::kRegular},  {"other.bin", HostFileKind::kRegular},
      {"folder", HostFileKind::kDirectory}, {"link.bin", HostFileKind::kLink},
      {"folder-link", HostFileKind::kLink}, {"dangling", HostFileKind::kLink},
      {"fifo", HostFileKind::kOther},
  };
  // Comparing maps leaves the order of the listing open, but an additional entry such as "." or
  // ".." would fail.
  EXPECT_EQ(kinds, expected);

  entries.clear();
  // An empty folder is a success with no entries, unlike the missing folder and the plain file
  // below, which are failures.
  ASSERT_TRUE(HostListFolder("folder", &entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(HostListFolder("missing", &entries));
  EXPECT_FALSE(HostListFolder("abc.bin", &entries));
}

TEST_F(HostFileTest, MakesFolders) {
  EXPECT_TRUE(HostMakeFolder("made"));
  EXPECT_TRUE(HostMakeFolder("made"));  // already a folder
  HostFileInfo info;
  ASSERT_TRUE(HostFileInfoOf("made", &info));
  EXPECT_EQ(info.kind, HostFileKind::kDirectory);
  // The parent exists by now, so this works; "missing/made" below fails because only the last
  // level of a path is made.
  EXPECT_TRUE(HostMakeFolder("made/in"));
  EXPECT_FALSE(HostMakeFolder("abc.bin"));  // a file has the name
  EXPECT_FALSE(HostMakeFolder("missing/made"));
}

TEST_F(HostFileTest, ReplacesFilesAndRemovesThem) {
  ASSERT_TRUE(HostMakeFolder("made"));
  EXPECT_TRUE(HostReplaceFile("other.bin", "made/renamed.bin"));
  EXPECT_FALSE(dir.Exists("other.bin"));
  dir.Write("new.bin", std::string("NEW"));
  // The target already exists here, and its old bytes must give way to the new ones.
  EXPECT_TRUE(HostReplaceFile("new.bin", "abc.bin"));
  EXPECT_EQ(dir.Read("abc.bin"), "NEW");
  // A failed replacement must leave the target untouched, which the second read of "NEW" confirms.
  EXPECT_FALSE(HostReplaceFile("missing.bin", "abc.bin"));
  EXPECT_FALSE(HostReplaceFile("abc.bin", "made"));  // a folder is not replaced
  EXPECT_EQ(dir.Read("abc.bin"), "NEW");
  EXPECT_TRUE(HostRemoveFile("abc.bin"));
  EXPECT_FALSE(dir.Exists("abc.bin"));
  // Removing a name that is already gone counts as a failure.
  EXPECT_FALSE(HostRemoveFile("abc.bin"));
}

}  // namespace
