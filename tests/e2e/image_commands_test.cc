// The commands on disk images as whole runs: -new, -put, -get, -delete and
// -tokenize into IMAGE:PATH, what each writes, and every refusal with the
// image byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/banner.h"
#include "disk/writer.h"
#include "support/disk_builder.h"
#include "support/disk_reader.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kBanner = kShortBanner;

Bytes FileBytes(const ScratchDir& dir, const std::string& name) {
  const std::string text = dir.Read(name);
  return Bytes(text.begin(), text.end());
}

// Every byte value, twice: no text.
Bytes Binary() {
  Bytes bytes;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(round ? 255 - i : i));
  return bytes;
}

Bytes NewImage(DiskKind kind) {
  std::vector<uint8_t> bytes;
  NewDiskImage(kind, DiskImageKind::kAtr, &bytes);
  return bytes;
}

// A DOS 2 disk with a locked file and a MyDOS folder, its VTOC agreeing.
Bytes FolderDisk() {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("DOS.SYS", Bytes(400, 0x60), 0x62);
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("DUMP", Bytes(60, 0x11), 0x42, tools);
  d.WriteVtoc(true);
  return d.disk.Atr();
}

struct Kind {
  const char* name;
  size_t bytes;
  uint32_t free;
};
const Kind kKinds[] = {
    {"dos2-sd", 16 + 720 * 128, 707},
    {"dos2-dd", 16 + 3 * 128 + 717 * 256, 707},
    {"dos25-ed", 16 + 1040 * 128, 1010},
    {"mydos-dd", 16 + 3 * 128 + 717 * 256, 708},
};

}  // namespace

TEST(ImageCommands, NewMakesAnEmptyImageOfEachKind) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ScratchDir dir;
    ToolResult r = RunTool({"-new", k.name, "new.atr"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kBanner + "New disk image 'new.atr': " + k.name + ", " + std::to_string(k.free) +
                         " free sectors; it holds no DOS and does not boot\nDone!\n");
    const Bytes made = FileBytes(dir, "new.atr");
    EXPECT_EQ(made.size(), k.bytes);
    ReadBack disk(made);
    EXPECT_TRUE(disk.listed);
    EXPECT_EQ(disk.Paths(), "");
    // Never over a file that is there.
    ToolResult again = RunTool({"-new", "dos2-sd", "new.atr"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, kBanner + "Can't make disk image 'new.atr': a file of that name is there already\n");
    EXPECT_EQ(FileBytes(dir, "new.atr"), made);
    // A name ending in .xfd: the sectors alone.
    EXPECT_EQ(RunTool({"-new", k.name, "new.XFD"}).status, 0);
    EXPECT_EQ(FileBytes(dir, "new.XFD"), Bytes(made.begin() + 16, made.end()));
  }
  ScratchDir dir;
  ToolResult bad = RunTool({"-new", "dos3", "new.atr"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "Invalid value for -new: dos3\n");
  EXPECT_FALSE(dir.Exists("new.atr"));
}

// A program tokenized into each kind of image lists back as the same text
// tokenized into a file of its own lists; again, it replaces the entry.
TEST(ImageCommands, TokenizeWritesAProgramIntoEachKindOfImage) {
  const std::string text = "10 DIM A$(10)\n20 A$=\"HELLO\":PRINT A$\n30 GOTO 20\n";
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    ScratchDir dir;
    dir.Write("prog.txt", text);
    dir.Write("other.txt", std::string("10 PRINT 1\n"));
    ASSERT_EQ(RunTool({"-new", k.name, "disk.atr"}).status, 0);
    ToolResult into = RunTool({"-tokenize", "prog.txt", "disk.atr:hello.bas"});
    ASSERT_EQ(RunTool({"-tokenize", "prog.txt", "hello.bas"}).status, 0);
    EXPECT_EQ(into.status, 0);
    const Bytes program = FileBytes(dir, "hello.bas");
    EXPECT_EQ(into.err, kBanner + "Written into 'disk.atr': HELLO.BAS, " + std::to_string(program.size()) +
                            " bytes\nDone!\n");
    ToolResult listed = RunTool({"-short", "disk.atr:HELLO.BAS"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, text);
    ReadBack disk(FileBytes(dir, "disk.atr"));
    ASSERT_EQ(disk.Paths(), "HELLO.BAS");
    EXPECT_EQ(disk.Read(disk.directory.files[0]), program);
    ASSERT_EQ(RunTool({"-tokenize", "other.txt", "disk.atr:HELLO.BAS"}).status, 0);
    EXPECT_EQ(RunTool({"-short", "disk.atr:HELLO.BAS"}).out, "10 PRINT 1\n");
    ReadBack replaced(FileBytes(dir, "disk.atr"));
    EXPECT_EQ(replaced.Paths(), "HELLO.BAS");
  }
}

// A text with a line that does not tokenize leaves the image as it was,
// the entry of that name too.
TEST(ImageCommands, TokenizeWritesNothingWhenALineIsReported) {
  ScratchDir dir;
  dir.Write("good.txt", std::string("10 PRINT 1\n"));
  dir.Write("bad.txt", std::string("10 PRINT 2\n20 PRNT 3\n"));
  dir.Write("disk.atr", NewImage(DiskKind::kDos2Single));
  ASSERT_EQ(RunTool({"-tokenize", "good.txt", "disk.atr:PROG.BAS"}).status, 0);
  const Bytes before = FileBytes(dir, "disk.atr");
  ToolResult r = RunTool({"-tokenize", "bad.txt", "disk.atr:PROG.BAS"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, kBanner +
                       "bad.txt:2:9: error: expected \"=\"; line 20 kept as a syntax error\n"
                       "Lines reported: 1\n"
                       "Disk image 'disk.atr' left as it was: lines of the text were reported\n");
  EXPECT_EQ(FileBytes(dir, "disk.atr"), before);
}

// Any bytes go in and come out as they were: into a file, onto standard
// output; a file there already is not replaced.
TEST(ImageCommands, PutAndGetCopyAnyBytes) {
  ScratchDir dir;
  const Bytes atr = NewImage(DiskKind::kDos2Single);
  dir.Write("disk.xfd", Bytes(atr.begin() + 16, atr.end()));
  dir.Write("data.bin", Binary());
  dir.Write("notes.txt", std::string("Lander: land before the fuel runs out.\n"));
  ToolResult put = RunTool({"-put", "disk.xfd", "data.bin", "notes.txt"});
  EXPECT_EQ(put.status, 0);
  EXPECT_EQ(put.err, kBanner +
                         "Written into 'disk.xfd': data.bin as DATA.BIN, 512 bytes\n"
                         "Written into 'disk.xfd': notes.txt as NOTES.TXT, 39 bytes\n"
                         "Done!\n");
  // An XFD image stays one.
  EXPECT_EQ(FileBytes(dir, "disk.xfd").size(), 720u * 128);
  ReadBack disk(FileBytes(dir, "disk.xfd"), "disk.xfd");
  EXPECT_EQ(disk.Paths(), "DATA.BIN NOTES.TXT");

  ToolResult get = RunTool({"-get", "disk.xfd:data.bin", "copy.bin"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.err, kBanner + "Done!\n");
  EXPECT_EQ(FileBytes(dir, "copy.bin"), Binary());
  ToolResult out = RunTool({"-get", "disk.xfd:NOTES"});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, "Lander: land before the fuel runs out.\n");
  ToolResult there = RunTool({"-get", "disk.xfd:NOTES.TXT", "copy.bin"});
  EXPECT_EQ(there.status, 1);
  EXPECT_EQ(there.err,
            kBanner + "Can't create output file 'copy.bin': a file of that name is there already\n");
  EXPECT_EQ(FileBytes(dir, "copy.bin"), Binary());
  ToolResult none = RunTool({"-get", "disk.xfd:NOPE", "nope.bin"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, kBanner + "No file 'NOPE' in disk image 'disk.xfd'\n");
  EXPECT_FALSE(dir.Exists("nope.bin"));
}

// MyDOS folders as -put's target; a file of the name replaced, unless it
// is locked; deleted.
TEST(ImageCommands, PutIntoFoldersReplaceAndDelete) {
  ScratchDir dir;
  dir.Write("disk.atr", FolderDisk());
  dir.Write("SORT.TUR", Bytes(200, 0x22));
  dir.Write("DUMP", Bytes(90, 0x33));
  ToolResult put = RunTool({"-put", "disk.atr:tools", "SORT.TUR", "DUMP"});
  EXPECT_EQ(put.status, 0) << put.err;
  ReadBack disk(FileBytes(dir, "disk.atr"));
  ASSERT_EQ(disk.Paths(), "DOS.SYS TOOLS/DUMP TOOLS/SORT.TUR");
  EXPECT_EQ(disk.Read(*disk.File("TOOLS/DUMP")), Bytes(90, 0x33));
  EXPECT_EQ(disk.Read(*disk.File("TOOLS/SORT.TUR")), Bytes(200, 0x22));
  // A backslash separates the levels too, on every system.
  dir.Write("p.txt", std::string("10 PRINT 1\n"));
  EXPECT_EQ(RunTool({"-tokenize", "p.txt", "disk.atr:TOOLS\\P.BAS"}).status, 0);
  EXPECT_EQ(ReadBack(FileBytes(dir, "disk.atr")).Paths(), "DOS.SYS TOOLS/DUMP TOOLS/SORT.TUR TOOLS/P.BAS");
  EXPECT_EQ(RunTool({"-delete", "disk.atr:tools\\p"}).status, 0);
  ToolResult deleted = RunTool({"-delete", "disk.atr:TOOLS/DUMP"});
  EXPECT_EQ(deleted.status, 0);
  EXPECT_EQ(deleted.err, kBanner + "Deleted from 'disk.atr': TOOLS/DUMP\nDone!\n");
  EXPECT_EQ(ReadBack(FileBytes(dir, "disk.atr")).Paths(), "DOS.SYS TOOLS/SORT.TUR");
}

// Each refusal: the reason, exit status 1, the image byte for byte as it
// was and nothing left beside it.
TEST(ImageCommands, RefusalsLeaveTheImageAsItWas) {
  SpartaDisk sparta;
  sparta.AddFile("AUTORUN.BAS", Bytes(100, 1));
  sparta.Finish();
  Dos2Disk broken;
  const PlacedFile lander = broken.AddFile("LANDER.BAS", Bytes(300, 2));
  broken.WriteVtoc();
  broken.SetLink(lander.sectors[1], 9, lander.sectors[2], 125);
  Bytes full = NewImage(DiskKind::kDos2Single);
  {
    std::vector<uint8_t> bytes = full;
    DiskWriter writer;
    std::string why;
    writer.Open(bytes, DiskImageKind::kAtr, &why);
    writer.Put("", "ALL", DiskBytes(707 * 125, 0), &why);
    full = bytes;
  }
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string cant = kBanner + "Can't write disk image 'disk.atr': ";
  const std::vector<Case> cases = {
      {{"-put", "disk.atr", "game-1.bas"},
       cant + "the name 'game-1.bas' does not fit MyDOS: '-' is no letter, digit or '_'\n"},
      {{"-put", "disk.atr", "prog.bas", "LONGERNAME.BAS"},
       cant + "the name 'LONGERNAME.BAS' does not fit MyDOS: more than 8 characters before the extension\n"},
      {{"-put", "disk.atr", "DOS.SYS"}, cant + "'DOS.SYS' is locked\n"},
      {{"-put", "disk.atr:GAMES", "prog.bas"}, cant + "no folder 'GAMES'\n"},
      {{"-put", "disk.atr", "missing.bas"}, kBanner + "Can't open input file 'missing.bas'\n"},
      {{"-put", "disk.atr", "big.bin"}, cant + "the disk is full: 'big.bin' is larger than the whole disk\n"},
      {{"-delete", "disk.atr:DOS.SYS"}, cant + "'DOS.SYS' is locked\n"},
      {{"-delete", "disk.atr:NOPE"}, cant + "no file 'NOPE'\n"},
      {{"-put", "new.atr", "prog.bas"},
       kBanner + "No disk image 'new.atr' to write into\nhint: make one with: listomat -new KIND new.atr\n"},
      {{"-put", "sparta.atr", "prog.bas"},
       kBanner + "Can't write disk image 'sparta.atr': writing into SpartaDOS and BW-DOS images is not built "
                 "yet\n"},
      {{"-delete", "sparta.atr:AUTORUN.BAS"},
       kBanner + "Can't write disk image 'sparta.atr': writing into SpartaDOS and BW-DOS images is not built "
                 "yet\n"},
      {{"-put", "broken.atr", "prog.bas"},
       kBanner + "Can't write disk image 'broken.atr': LANDER.BAS: chain breaks at sector 5: file number 9, "
                 "expected 0; "
                 "125 bytes read\n"},
      {{"-put", "full.atr", "prog.bas"},
       kBanner +
           "Can't write disk image 'full.atr': the disk is full: 'PROG.BAS' needs 1 sector, 0 are free\n"},
      {{"-tokenize", "prog.txt", "full.atr:PROG.BAS"},
       kBanner +
           "Can't write disk image 'full.atr': the disk is full: 'PROG.BAS' needs 1 sector, 0 are free\n"},
      {{"-put", "prog.bas", "prog.bas"},
       kBanner + "Can't write disk image 'prog.bas': no ATR signature (0x96 0x02) and no .xfd name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ScratchDir dir;
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"disk.atr", FolderDisk()},        {"sparta.atr", sparta.disk.Atr()},
        {"broken.atr", broken.disk.Atr()}, {"full.atr", full},
        {"prog.bas", Bytes(50, 3)},        {"game-1.bas", Bytes(5, 4)},
        {"LONGERNAME.BAS", Bytes(5, 4)},   {"DOS.SYS", Bytes(5, 5)},
        {"big.bin", Bytes(100000, 6)},     {"prog.txt", Ascii("10 PRINT 1\n")}};
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
    ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    for (const auto& [name, bytes] : files) EXPECT_EQ(FileBytes(dir, name), bytes) << name;
    EXPECT_FALSE(dir.Exists("new.atr"));
    for (const char* name : {"disk.atr.0.tmp", "full.atr.0.tmp", "PROG.BAS"}) EXPECT_FALSE(dir.Exists(name));
  }
}

// An image behind a symbolic link, or with another name, is not replaced:
// the link would be, or the other name would keep the old bytes.
TEST(ImageCommands, AnImageOfOtherNamesIsRefused) {
  ScratchDir dir;
  const Bytes image = NewImage(DiskKind::kDos2Single);
  dir.Write("disk.atr", image);
  dir.Write("prog.bas", Bytes(50, 3));
  ASSERT_EQ(symlink("disk.atr", (dir.Path() + "/link.atr").c_str()), 0);
  ASSERT_EQ(link((dir.Path() + "/disk.atr").c_str(), (dir.Path() + "/other.atr").c_str()), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"link.atr", "it is a symbolic link, not written through"},
      {"other.atr", "it has other hard links"},
      {"disk.atr", "it has other hard links"},
  };
  for (const auto& [name, why] : cases) {
    ToolResult r = RunTool({"-put", name, "prog.bas"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, kBanner + "Can't write disk image '" + name + "': " + why + "\n");
  }
  EXPECT_EQ(FileBytes(dir, "disk.atr"), image);
  struct stat status;
  ASSERT_EQ(lstat((dir.Path() + "/link.atr").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// An image this process may not write is refused before anything is read
// into it. Root may write any file: there the case cannot be made.
TEST(ImageCommands, AReadOnlyImageIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "run as root, who may write a read-only file";
  ScratchDir dir;
  dir.Write("disk.atr", NewImage(DiskKind::kDos2Single));
  dir.Write("prog.bas", Bytes(50, 3));
  ASSERT_EQ(chmod((dir.Path() + "/disk.atr").c_str(), 0444), 0);
  ToolResult r = RunTool({"-put", "disk.atr", "prog.bas"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, kBanner + "Can't write disk image 'disk.atr': it is read-only\n");
  EXPECT_EQ(FileBytes(dir, "disk.atr"), NewImage(DiskKind::kDos2Single));
}

// A changed image keeps the permissions of the one it replaces.
TEST(ImageCommands, AChangedImageKeepsItsPermissions) {
  ScratchDir dir;
  dir.Write("disk.atr", NewImage(DiskKind::kDos2Single));
  dir.Write("prog.bas", Bytes(50, 3));
  const std::string path = dir.Path() + "/disk.atr";
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(RunTool({"-put", "disk.atr", "prog.bas"}).status, 0);
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Every file into a folder, its folders as folders, in the batch's safe
// spelling: a name held twice numbered as the view numbers it, a device
// name of Windows escaped; a file there already replaced.
TEST(ImageCommands, GetCopiesEveryFileIntoAFolder) {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("BOO.TB", Bytes(150, 1));
  d.AddFile("BOO.TB", Bytes(300, 2));
  d.AddFile("CON", Bytes(10, 3));
  const uint32_t tools = d.AddDirectory("TOOLS");
  d.AddFile("DUMP", Bytes(60, 4), 0x42, tools);
  ScratchDir dir;
  dir.Write("disk.atr", d.disk.Atr());
  ASSERT_EQ(mkdir((dir.Path() + "/out").c_str(), 0777), 0);
  dir.Write("out/CON", std::string("old"));
  dir.Write("out/%43ON", std::string("old"));
  ToolResult r = RunTool({"-get", "disk.atr", "out/files"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, kBanner + "Copied out of 'disk.atr': 4 of 4 files\nDone!\n");
  EXPECT_EQ(FileBytes(dir, "out/files/BOO.TB~1"), Bytes(150, 1));
  EXPECT_EQ(FileBytes(dir, "out/files/BOO.TB~2"), Bytes(300, 2));
  EXPECT_EQ(FileBytes(dir, "out/files/%43ON"), Bytes(10, 3));
  EXPECT_EQ(FileBytes(dir, "out/files/TOOLS/DUMP"), Bytes(60, 4));
  // Again, into a folder that holds them: replaced.
  dir.Write("out/files/TOOLS/DUMP", std::string("old"));
  EXPECT_EQ(RunTool({"-get", "disk.atr:", "out/files"}).status, 0);
  EXPECT_EQ(FileBytes(dir, "out/files/TOOLS/DUMP"), Bytes(60, 4));
  EXPECT_EQ(dir.Read("out/CON"), "old");
  ToolResult alone = RunTool({"-get", "disk.atr"});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, kBanner +
                           "Nothing to copy out of disk image 'disk.atr'\n"
                           "hint: name a file in it (-get disk.atr:PATH) or a folder for every file (-get "
                           "disk.atr outdir)\n");
}

TEST(ImageCommands, CommandsExcludeEachOtherAndNeedTheirArguments) {
  ScratchDir dir;
  dir.Write("disk.atr", NewImage(DiskKind::kDos2Single));
  const std::vector<std::pair<std::vector<std::string>, std::string>> excluded = {
      {{"-put", "-get", "disk.atr", "x"}, "Options -put and -get exclude each other\n"},
      {{"-batch", "-delete", "out", "disk.atr:X"}, "Options -batch and -delete exclude each other\n"},
      {{"-new", "dos2-sd", "-put", "disk.atr", "x"}, "Options -put and -new exclude each other\n"},
      {{"-tokenize", "-put", "a.txt", "disk.atr:X"}, "Invalid switch: -put\n"},
  };
  for (const auto& [args, out] : excluded) {
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, out);
  }
  // With -json, what they say is the document's: here that "x" is not there.
  ToolResult json = RunTool({"-json", "-put", "disk.atr", "x"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err, "");
  EXPECT_NE(json.out.find("\"command\": \"put\",\n  \"status\": 1,\n  \"outcome\": \"stopped\""),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"severity\": \"error\", \"text\": \"Can't open input file 'x'\"}"),
            std::string::npos)
      << json.out;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-put", "disk.atr"},
                                             {"-get"},
                                             {"-get", "disk.atr:X", "a", "b"},
                                             {"-delete"},
                                             {"-new", "dos2-sd"}}) {
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("-put         -host files into a disk image"), std::string::npos);
  }
  EXPECT_EQ(FileBytes(dir, "disk.atr"), NewImage(DiskKind::kDos2Single));
}
