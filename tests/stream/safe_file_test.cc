// Files made whole or not at all: what stands at the temporary name or the
// target, and folders on the way that are links.
#include "stream/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stream/host_file.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

bool Write(CSafeFile& file, const std::string& text) {
  return fwrite(text.data(), 1, text.size(), file.Stream()) == text.size();
}

bool IsLink(const char* path) {
  struct stat status;
  return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

TEST(SafeFile, NewAndReplacedFilesAppearOnlyWhenCommitted) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("sub", 0700), 0);
  dir.Write("sub/old.txt", std::string("old"));
  for (const char* name : {"new.txt", "sub/old.txt"}) {
    SCOPED_TRACE(name);
    CSafeFile file;
    ASSERT_TRUE(file.Create("", name, "%part")) << file.Why();
    EXPECT_EQ(file.TemporaryPath(), std::string(name) + "%part");
    ASSERT_TRUE(Write(file, "whole"));
    EXPECT_TRUE(dir.Exists(file.TemporaryPath()));
    EXPECT_NE(dir.Read(name), "whole");
    ASSERT_TRUE(file.Commit()) << file.Why();
    EXPECT_EQ(dir.Read(name), "whole");
    EXPECT_FALSE(dir.Exists(std::string(name) + "%part"));
  }
  // Discarded, or dropped without a commit: the old file stays, the
  // temporary goes.
  for (bool discard : {true, false}) {
    {
      CSafeFile file;
      ASSERT_TRUE(file.Create(dir.Path(), "sub/old.txt", ".tmp"));
      EXPECT_EQ(file.TemporaryPath(), dir.Path() + "/sub/old.txt.tmp");
      ASSERT_TRUE(Write(file, "half"));
      if (discard) file.Discard();
    }
    EXPECT_EQ(dir.Read("sub/old.txt"), "whole");
    EXPECT_FALSE(dir.Exists("sub/old.txt.tmp"));
  }
}

// A link, a FIFO or a file at the temporary name is neither opened nor
// changed; the next name is taken where tries allow it.
TEST(SafeFile, WhatStandsAtTheTemporaryNameIsLeftAlone) {
  ScratchDir dir;
  dir.Write("victim", std::string("keep"));
  ASSERT_EQ(symlink("victim", "link.lst%part"), 0);
  ASSERT_EQ(symlink("missing", "dangling.lst%part"), 0);
  ASSERT_EQ(mkfifo("fifo.lst%part", 0600), 0);
  ASSERT_EQ(link("victim", "hard.lst%part"), 0);
  for (const char* name : {"link.lst", "dangling.lst", "fifo.lst", "hard.lst"}) {
    SCOPED_TRACE(name);
    CSafeFile refused;
    EXPECT_FALSE(refused.Create("", name, "%part"));
    EXPECT_EQ(refused.Why(), "'" + std::string(name) + "%part' is in the way");
    CSafeFile next;
    ASSERT_TRUE(next.Create("", name, "%part", 3));
    EXPECT_EQ(next.TemporaryPath(), std::string(name) + "~2%part");
    ASSERT_TRUE(Write(next, "listing"));
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(dir.Read(name), "listing");
  }
  EXPECT_EQ(dir.Read("victim"), "keep");
  EXPECT_FALSE(dir.Exists("missing"));
  EXPECT_TRUE(IsLink("link.lst%part"));
}

// A link at the target is replaced by the file, the file it led to kept.
TEST(SafeFile, ALinkAtTheTargetIsReplacedNotFollowed) {
  ScratchDir dir;
  dir.Write("victim", std::string("keep"));
  ASSERT_EQ(symlink("victim", "out.lst"), 0);
  CSafeFile file;
  ASSERT_TRUE(file.Create("", "out.lst", "%part"));
  ASSERT_TRUE(Write(file, "listing"));
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(IsLink("out.lst"));
  EXPECT_EQ(dir.Read("out.lst"), "listing");
  EXPECT_EQ(dir.Read("victim"), "keep");
}

TEST(SafeFile, KeepsThePermissionsOfTheFileItReplacesWhenAsked) {
  ScratchDir dir;
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    dir.Write("prog.bas", std::string("old"));
    ASSERT_EQ(chmod("prog.bas", 0640), 0);
    CSafeFile file;
    ASSERT_TRUE(file.Create("", "prog.bas", ".tmp", 1, keep));
    ASSERT_TRUE(file.Commit());
    struct stat status;
    ASSERT_EQ(stat("prog.bas", &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777, keep ? 0640u : 0666u & ~mask);
  }
}

// A folder on the way that is a link is refused, the folder named first
// followed; a target that is a folder fails at the rename.
TEST(SafeFile, FoldersThatAreLinksAreRefused) {
  ScratchDir dir;
  ASSERT_EQ(mkdir("out", 0700), 0);
  ASSERT_EQ(mkdir("elsewhere", 0700), 0);
  ASSERT_EQ(symlink("../elsewhere", "out/games"), 0);
  ASSERT_EQ(symlink("out", "named"), 0);
  CSafeFile file;
  EXPECT_FALSE(file.Create("out", "games/a.lst", "%part"));
  EXPECT_EQ(file.Why(), "'out/games' is a symbolic link, not followed");
  EXPECT_FALSE(file.Create("", "out/games/a.lst", "%part"));
  EXPECT_EQ(file.Why(), "'out/games' is a symbolic link, not followed");
  EXPECT_FALSE(file.Create("out", "none/a.lst", "%part"));
  EXPECT_EQ(file.Why(), "No such file or directory");

  std::string why;
  EXPECT_FALSE(MakeFolderUnder("out", "games/disk.atr", &why));
  EXPECT_EQ(why, "'out/games' is a symbolic link, not followed");
  EXPECT_FALSE(MakeFolderUnder("out", "games", &why));
  EXPECT_EQ(why, "'out/games' is a symbolic link, not followed");
  EXPECT_TRUE(MakeFolderUnder("named", "a/b", &why)) << why;
  EXPECT_TRUE(MakeFolderUnder("named", "a/b", &why)) << why;
  ASSERT_TRUE(file.Create("named", "a/b/c.lst", "%part")) << file.Why();
  ASSERT_TRUE(file.Commit());
  EXPECT_TRUE(dir.Exists("out/a/b/c.lst"));

  ASSERT_EQ(mkdir("out/folder.lst", 0700), 0);
  ASSERT_TRUE(file.Create("out", "folder.lst", "%part"));
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(dir.Exists("out/folder.lst%part"));
  std::vector<HostFolderEntry> entries;
  ASSERT_TRUE(HostListFolder("elsewhere", &entries));
  EXPECT_TRUE(entries.empty());
}
