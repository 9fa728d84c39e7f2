// The command line as a user meets it: the option walk, the usage text, the
// banners, which positional argument is which, and the dialect options.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

const std::string kOptionLines =
    "-help        -this help\n"
    "-verbose     -verbose info\n"
    "-atari       -Atari output file (only lst is created)\n"
    "-short       -PC - lst only output (full output otherwise)\n"
    "-noinverse   -no inverse characters in DATA or REMs\n"
    "-bxl         -Basic XL\n"
    "-bxe         -Basic XE\n"
    "-tbs         -Turbo Basic\n"
    "-list        -program lines as the interpreter's LIST prints them\n"
    "-utf8        -UTF-8 text, Atari graphics as Unicode\n"
    "-ansi        -UTF-8 text, inverse video for a terminal\n"
    "-salvage     -list what a truncated file holds\n"
    "-auto        -find the dialect from the program\n"
    "IMAGE:PATH   -the program PATH in an ATR or XFD disk image (IMAGE alone: its files)\n"
    "-tokenize    -text file to program file: -tokenize [options] textfile programfile\n"
    "-batch       -every program of files, images, folders: -batch [options] outdir input...\n"
    "-j N         -a batch on N threads (all cores otherwise)\n"
    "-json        -one JSON document of the run: -json [options] sourcefile [file]\n"
    "-q           -no banner and no \"Done!\" on standard error\n"
    "--help, -h   -this help, exit status 0\n"
    "--version    -the version, exit status 0\n"
    "--           -every argument after it is a file name\n"
    "-put         -host files into a disk image: -put IMAGE[:FOLDER] file...\n"
    "-get         -a file out of a disk image: -get IMAGE:PATH [file]; every file: -get IMAGE outdir\n"
    "-delete      -a file of a disk image deleted: -delete IMAGE:PATH\n"
    "-new KIND    -an empty disk image, no DOS, not bootable: -new dos2-sd|dos2-dd|dos25-ed|mydos-dd IMAGE\n"
    "IMAGE:PATH   -also as the programfile of -tokenize: the program written into the image\n";

std::string Usage() { return std::string(kUsageBanner) + "\n" + kOptionLines; }

// 10 PRINT 1, nothing else.
Bytes OneLine() {
  Program p;
  p.lines = {Line(10, {S(kPrint, Num("1"))})};
  return p.Build();
}

}  // namespace

// The wording is ours to choose; the shape of the three banners is not.
TEST(CommandLineRun, BannerShapes) {
  std::vector<std::string> lines;
  const std::string text = kLongBanner;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(text.back(), '\n');
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("Listomat v1.10 ", 0), 0u);
  EXPECT_EQ(lines[1], "Atari Basic/Turbo Basic/Basic XL/Basic XE decompiler.");
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(lines[i].substr(0, 2), "  ");
    EXPECT_NE(lines[i][2], ' ');
  }
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(std::string(kShortBanner), lines[0] + "\n\n");
  EXPECT_EQ(std::string(kUsageBanner), text + "Usage:  Listomat [options] sourcefile [lstfile]");
}

// Every run that ends in the option walk or for want of a source file: the
// text on standard output, nothing on standard error, no banner, status 1.
TEST(CommandLineRun, RunsThatStopBeforeTheBanner) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err = "";  // a hint, on standard error
  };
  const std::string slash =
      "hint: an argument that begins with \"/\" is read as an option: name a file by a relative path "
      "(./dir/file) or after --\n";
  const Case cases[] = {
      {{}, Usage()},
      {{"-help"}, Usage()},
      {{"-?"}, Usage()},
      {{"/help"}, Usage()},
      {{"/?"}, Usage()},
      {{"-short", "-tbs"}, Usage()},  // options alone name no source
      {{"-help", "prog.bas"}, Usage()},
      {{"prog.bas", "-help"}, Usage()},
      {{"-help", "-x"}, Usage()},
      {{"-x", "-help"}, "Invalid switch: -x\n"},
      {{"-Help"}, "Invalid switch: -Help\n"},
      {{"-VERBOSE"}, "Invalid switch: -VERBOSE\n"},
      {{"-verb"}, "Invalid switch: -verb\n"},
      {{"-verbosely"}, "Invalid switch: -verbosely\n"},
      {{"-LIST"}, "Invalid switch: -LIST\n"},
      {{"-lis"}, "Invalid switch: -lis\n"},
      {{"-"}, "Invalid switch: -\n"},
      {{"/"}, "Invalid switch: /\n", slash},
      {{"/prog.bas"}, "Invalid switch: /prog.bas\n", slash},
      {{"-short", "prog.bas", "--short"}, "Invalid switch: --short\n"},
      {{"prog.bas", "-x", "out.lst"}, "Invalid switch: -x\n"},
      // An Atari text file cannot be UTF-8: refused before the files are touched.
      {{"-atari", "-utf8", "prog.bas", "out.lst"}, "Options -atari and -utf8 exclude each other\n"},
      {{"/ansi", "prog.bas", "out.lst", "/atari"}, "Options -atari and -ansi exclude each other\n"},
      {{"-atari", "-utf8", "-ansi"}, "Options -atari and -ansi exclude each other\n"},
      {{"-atari", "-utf8", "-help"}, Usage()},
      {{"-UTF8"}, "Invalid switch: -UTF8\n"},
      // A batch needs its output folder and an input; -j a count of threads.
      {{"-batch"}, Usage()},
      {{"-batch", "out"}, Usage()},
      {{"-batch", "-short", "out", "-j", "2"}, Usage()},
      {{"-batch", "out", "prog.bas", "-j"}, "Option -j needs a value\n"},
      {{"-batch", "-j", "0", "out", "prog.bas"}, "Invalid value for -j: 0\n"},
      {{"-batch", "-j", "1025", "out", "prog.bas"}, "Invalid value for -j: 1025\n"},
      {{"-batch", "-j", "99999999999", "out", "prog.bas"}, "Invalid value for -j: 99999999999\n"},
      {{"-batch", "-j", "2x", "out", "prog.bas"}, "Invalid value for -j: 2x\n"},
      {{"-batch", "-j", "", "out", "prog.bas"}, "Invalid value for -j: \n"},
      {{"-batch", "-j", "-short", "out", "prog.bas"}, "Invalid value for -j: -short\n"},
      {{"-batch", "/j", "+2", "out", "prog.bas"}, "Invalid value for /j: +2\n"},
      {{"-j", "2", "prog.bas", "out.lst"}, "Option -j goes with -batch\n"},
      {{"-J", "2", "prog.bas"}, "Invalid switch: -J\n"},
  };
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    ToolResult r = RunTool(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(dir.Exists("out.lst"));
    EXPECT_FALSE(dir.Exists("out"));
  }
}

// The banner on standard error is chosen before "-atari" clears full output.
TEST(CommandLineRun, BannerOnStandardErrorByOutputMode) {
  struct Case {
    std::vector<std::string> options;
    std::string banner;
    std::string out;
  };
  const Case cases[] = {
      {{"-atari"}, kShortBanner, "10 PRINT 1\x9B"},
      {{"-short"}, kLongBanner, "10 PRINT 1\n"},
      {{"-atari", "-short"}, kLongBanner, "10 PRINT 1\x9B"},
      {{"-short", "-atari"}, kLongBanner, "10 PRINT 1\x9B"},
  };
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("prog.bas");
    SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[1] : ""));
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.banner + "Done!\n");
  }
}

// The listing is opened only after the source, so an older one survives.
TEST(CommandLineRun, SourceThatCannotBeOpenedLeavesTheListingAlone) {
  ScratchDir dir;
  dir.Write("out.lst", std::string("kept"));
  ToolResult r = RunTool({"missing.bas", "out.lst"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(kShortBanner) +
                       "Can't open input file 'missing.bas'\nhint: the system says: " + strerror(ENOENT) +
                       "\n");
  EXPECT_EQ(dir.Read("out.lst"), "kept");
}

// Options may stand anywhere; the first positional is the source, the
// second the listing, and any later one is ignored.
TEST(CommandLineRun, PositionalArgumentsAmongOptions) {
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  const std::string ignored =
      "hint: 'third.lst' is ignored: a run lists one source file, into the file named after it\n";
  const std::string ignoredTwo =
      "hint: 'third.lst' and 1 more names are ignored: a run lists one source file, into the file named "
      "after "
      "it (-batch lists many)\n";
  const std::pair<std::vector<std::string>, std::string> orders[] = {
      {{"prog.bas", "out.lst", "-short"}, ""},
      {{"-short", "prog.bas", "out.lst"}, ""},
      {{"prog.bas", "/short", "out.lst"}, ""},
      {{"prog.bas", "out.lst", "third.lst", "-short"}, ignored},
      {{"prog.bas", "-short", "out.lst", "third.lst", "fourth"}, ignoredTwo},
  };
  for (const auto& [args, hint] : orders) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(kLongBanner) + hint + "Done!\n");
    EXPECT_EQ(dir.Read("out.lst"), "10 PRINT 1\n");
    EXPECT_FALSE(dir.Exists("third.lst"));
    EXPECT_FALSE(dir.Exists("fourth"));
  }
}

// Statement 0x38 tells the dialects apart: DPOKE in Turbo Basic, WHILE (in
// display form) in BASIC XL and XE, unknown in Atari BASIC. The last
// dialect option wins.
TEST(CommandLineRun, LastDialectOptionWins) {
  struct Case {
    std::vector<std::string> options;
    std::string line;
  };
  const Case cases[] = {
      {{"-bxl", "-tbs"}, "10 DPOKE \n"},         {{"/tbs"}, "10 DPOKE \n"},
      {{"-tbs", "-bxl"}, "10 While \n"},         {{"-tbs", "-bxe"}, "10 While \n"},
      {{"-bxe", "-tbs", "-bxl"}, "10 While \n"},
  };
  ScratchDir dir;
  Program p;
  p.lines = {Line(10, {S(0x38)})};
  dir.Write("prog.bas", p.Build());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.begin() + 1, "prog.bas");
    args.push_back("-short");
    SCOPED_TRACE(c.line);
    ToolResult r = RunTool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.line);
    EXPECT_EQ(r.err, std::string(kLongBanner) + "Done!\n");
  }
  ToolResult atari = RunTool({"-short", "prog.bas"});
  EXPECT_EQ(atari.status, 0);
  EXPECT_EQ(atari.out, "10 COM38 \n");
  EXPECT_EQ(atari.err,
            std::string(kLongBanner) +
                "Unknown command 38!!!\n"
                "File may contain some errors!\n"
                "hint: it lists without damage as Turbo Basic: -tbs, or -auto to find the dialect\n"
                "Done!\n");
}

TEST(CommandLineRun, VerboseAndItsShortForm) {
  // Line 10 starts at offset 0x0F (header and the one-byte name table) and is
  // 13 bytes long; its statement-end byte sits at 0x12.
  ScratchDir dir;
  dir.Write("prog.bas", OneLine());
  for (const char* option : {"-verbose", "-v", "/v"}) {
    SCOPED_TRACE(option);
    ToolResult r = RunTool({"-short", option, "prog.bas"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[O:0000000F]10 [S:000F E:001C][C:0013 E:001C]PRINT 1\n");
  }
}
