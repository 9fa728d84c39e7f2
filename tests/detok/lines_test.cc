// Line and statement decoding, through whole runs in short output.
#include "detok/lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/banner.h"
#include "support/program_builder.h"
#include "support/tool_runner.h"

using namespace fixture;

namespace {

// The tests compare all of a run's messages with this text, so one extra warning fails a run that
// is expected to be clean.
const char kDone[] = "Done!\n";
// The exit status stays 0 for a damaged program too. These closing messages are what tells it from
// an intact one, so the tests check both.
const char kDamaged[] = "File may contain some errors!\nDone!\n";

// Short output; a dialect option may be added ("-short" again stands for
// Atari BASIC in the tables below).
Listing List(const Program& p, const std::vector<std::string>& options = {}) { return ListShort(p, options); }

// Leaving out the names matters to tests that expect addresses: each name lengthens the table
// before the code and moves every line. With no names the first line is at 0x0F; with the single
// name "A" it would be at 0x10.
Program Lines(const std::vector<Bytes>& lines, const std::vector<std::string>& names = {}) {
  Program p;
  p.names = names;
  p.lines = lines;
  return p;
}

// Line 10 PRINT "HI" as the interpreter stores it. In a program without
// variables the code starts at 0x0F, so the next line starts at 0x19.
const Bytes kTraceLine = Raw({0x0A, 0x00, 0x0A, 0x0A, 0x20, 0x0F, 0x02, 0x48, 0x49, 0x16});

// The same ten bytes go through each dialect. The keyword's case is the one difference allowed, so
// a change to the shared decoding shows in all four runs, and a change to one keyword table shows
// in its own.
TEST(ListLines, TheTraceLineInEveryDialect) {
  const std::vector<std::pair<std::string, std::string>> runs = {
      {"-short", "10 PRINT \"HI\"\n"},
      {"-tbs", "10 PRINT \"HI\"\n"},
      {"-bxl", "10 Print \"HI\"\n"},
      {"-bxe", "10 Print \"HI\"\n"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.first);
    Listing l = List(Lines({kTraceLine}), {run.first});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, run.second);
    EXPECT_EQ(l.messages, kDone);
  }
}

TEST(DecodeStatement, KeywordsSeparatorsAndTheImpliedLet) {
  Program p = Lines(
      {
          Line(20, {S(kPrint, Str("A")), S(kEnd)}),
          Line(30, {S(kImpliedLet, Var(0) + Op(kAssignNum) + Num("1"))}),
          Line(40, {S(kLet, Var(0) + Op(kAssignNum) + Num("2"))}),
          Line(50, {S(0x0B, Num("10"))}),
          Line(60, {S(kFor, Var(0) + Op(kAssignNum) + Num("1") + Op(kTo) + Num("9") + Op(kStep) + Num("2")),
                    S(kNext, Var(0))}),
          Line(70, {S(kIf, Var(0) + Op(kEqual) + Num("1") + Op(kThen) + Num("20"))}),
      },
      {"A"});
  Listing atari = List(p);
  EXPECT_EQ(atari.status, 0);
  EXPECT_EQ(atari.text,
            "20 PRINT \"A\":END \n"
            "30 A=1\n"
            "40 LET A=2\n"
            "50 GO TO 10\n"
            "60 FOR A=1 TO 9 STEP 2:NEXT A\n"
            "70 IF A=1 THEN 20\n");
  EXPECT_EQ(atari.messages, kDone);

  // The same stored program is listed again, so what differs comes from the dialect alone:
  // keywords in mixed case, and the operator words "to", "step" and "then" in lower case.
  Listing xl = List(p, {"-bxl"});
  EXPECT_EQ(xl.text,
            "20 Print \"A\":End \n"
            "30 A=1\n"
            "40 Let A=2\n"
            "50 Go to 10\n"
            "60 For A=1 to 9 step 2:Next A\n"
            "70 If A=1 then 20\n");
  EXPECT_EQ(xl.messages, kDone);
}

// REM and DATA text is copied byte for byte up to its 0x9B, control codes such as 0x1B included.
// The literals are split after \xC1 because a hex escape takes in every hex digit that follows, so
// the "B" would become part of it.
TEST(DecodeStatement, RemAndDataTextWithAndWithoutInverse) {
  Program p = Lines({
      Line(10, {Text(kRem,
                     "\xC1"
                     "B\x1B"
                     "C")}),
      Line(20, {Text(kData, "1,\xB2,3")}),
      // The inverse bit of string constants is never cleared.
      Line(30, {S(kPrint, Str("\xC1"))}),
      // The copy runs to the 0x9B, past the statement end that says 6.
      Raw({0x28, 0x00, 0x0A, 0x06, 0x00, 'A', 'B', 'C', 'D', 0x9B}),
  });
  Listing plain = List(p);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.text,
            "10 REM \xC1"
            "B\x1B"
            "C\n"
            "20 DATA 1,\xB2,3\n"
            "30 PRINT \"\xC1\"\n"
            "40 REM ABCD\n");
  EXPECT_EQ(plain.messages, kDone);

  // Clearing the top bit turns 0xC1 into 0x41, "A", and 0xB2 into 0x32, "2". The 0x1B has no top
  // bit and stays as it is.
  Listing cleared = List(p, {"-noinverse"});
  EXPECT_EQ(cleared.text,
            "10 REM AB\x1B"
            "C\n"
            "20 DATA 1,2,3\n"
            "30 PRINT \"\xC1\"\n"
            "40 REM ABCD\n");
  EXPECT_EQ(cleared.messages, kDone);
}

// Cycles through 0x20 to 0x7E, so the text can't contain the 0x9B that would end a copy early.
// Neighbouring characters differ, so a byte lost or read twice shows in the listing, which a run
// of one letter might hide inside the text.
std::string Filler(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>(0x20 + i % 0x5F);
  return text;
}

// A statement's text that runs on past its line: the line length byte can
// say no more than 255.
Bytes LongTextLine(int number, int token, const std::string& text, bool terminated) {
  // The line length and the statement end both say 255, the most a byte holds. The real line may
  // be longer: 255 characters take 5 + 255 + 1 = 261 bytes with the end mark.
  Bytes line = Raw({number & 0xFF, number >> 8, 0xFF, 0xFF, token}) + Ascii(text);
  return terminated ? line + Raw({0x9B}) : line;
}

TEST(DecodeStatement, TextOf255BytesListsAnd256IsARunaway) {
  Listing whole = List(Lines({LongTextLine(10, kRem, Filler(255), true), Line(20, {S(kEnd)})}));
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.text, "10 REM " + Filler(255) + "\n20 END \n");
  EXPECT_EQ(whole.messages, kDone);

  // 256 bytes read without a 0x9B stop the copy, even with one right after.
  Listing over = List(Lines({LongTextLine(10, kRem, Filler(256), true), Line(20, {S(kEnd)})}));
  EXPECT_EQ(over.status, 0);
  EXPECT_EQ(over.text, "10 REM " + Filler(256));
  EXPECT_EQ(over.messages, std::string("Runaway in Rem/Data code!\n") + kDamaged);
}

TEST(DecodeStatement, DataWithoutEndMarkStopsTheRange) {
  Bytes data = Raw({0x0A, 0x00, 0x10, 0x10, kData}) + Ascii(std::string(300, 'D'));
  Listing l = List(Lines({data, Line(20, {S(kEnd)})}));
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text, "10 DATA " + std::string(256, 'D'));
  EXPECT_EQ(l.messages, std::string("Runaway in Rem/Data code!\n") + kDamaged);
}

TEST(DecodeStatement, SyntaxErrorLinesCopyTheirTypedText) {
  // Bytes that would read as operand tokens: "P" is INT, "(" is NOT, 0xB1 a variable.
  const std::string typed = "PRIMT \"HI\",A(\xB1";
  Program p = Lines({Line(10, {Text(kSyntaxError, typed)}), Line(20, {S(kEnd)})});
  Program runaway =
      Lines({LongTextLine(10, kSyntaxError, std::string(300, 'E'), false), Line(20, {S(kEnd)})});
  struct Run {
    const char* option;
    const char* keyword;
    const char* end;
  };
  const Run runs[] = {
      {"-short", "ERROR - ", "END "},
      {"-tbs", "ERROR - ", "END "},
      {"-bxl", "Error - ", "End "},
      {"-bxe", "Error - ", "End "},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.option);
    Listing l = List(p, {run.option});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, std::string("10 ") + run.keyword + typed + "\n20 " + run.end + "\n");
    EXPECT_EQ(l.messages, kDone);

    // Only the last typed character has its top bit set: 0xB1 becomes 0x31, "1".
    Listing cleared = List(p, {run.option, "-noinverse"});
    EXPECT_EQ(cleared.text, std::string("10 ") + run.keyword + "PRIMT \"HI\",A(1\n20 " + run.end + "\n");
    EXPECT_EQ(cleared.messages, kDone);

    Listing stopped = List(runaway, {run.option});
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.text, std::string("10 ") + run.keyword + std::string(256, 'E'));
    EXPECT_EQ(stopped.messages, std::string("Runaway in Rem/Data code!\n") + kDamaged);
  }
}

// A null message stands for a clean run. Any other message also implies the damage warning at the
// end, so it must hold just the report itself, with its line feed.
struct TokenRun {
  const char* option;
  int token;
  const char* listed;   // the line as listed
  const char* message;  // on standard error before the closing messages
};

// The line maker is a plain function pointer, so the lambdas passed in can't capture anything.
// Variable 0 is named "N" for the lines that use it. Status 0 is expected for unknown tokens as
// well, since they are reported but don't stop the listing.
void ExpectRuns(const std::vector<TokenRun>& runs, Bytes (*lineOf)(int token)) {
  for (const TokenRun& run : runs) {
    SCOPED_TRACE(testing::Message() << run.option << " token " << std::hex << run.token);
    Listing l = List(Lines({lineOf(run.token)}, {"N"}), {run.option});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, run.listed);
    EXPECT_EQ(l.messages, run.message ? std::string(run.message) + kDamaged : std::string(kDone));
  }
}

// The tokens lie on both sides of where each dialect's table stops: 0x64 is known and 0x65 unknown
// in "-tbs" and "-bxe". The operand 1 shows that decoding continues after an unknown token. Its
// hex digits follow the dialect's case in the listing, "Com5b", but are upper case in the message,
// "5B". Names such as "?59?" are table entries and give no warning.
TEST(DecodeStatement, StatementTokensAtTheTableEnds) {
  auto lineOf = [](int token) { return Line(10, {S(token, Num("1"))}); };
  const std::vector<TokenRun> runs = {
      {"-short", 0x35, "10 CLOAD 1\n", nullptr},
      {"-short", 0x38, "10 COM38 1\n", "Unknown command 38!!!\n"},
      {"-short", 0x6F, "10 COM6F 1\n", "Unknown command 6F!!!\n"},
      {"-short", 0xFF, "10 COMFF 1\n", "Unknown command FF!!!\n"},
      {"-tbs", 0x54, "10 ------------------------------ 1\n", nullptr},  // thirty minus signs
      {"-tbs", 0x64, "10 %GET 1\n", nullptr},
      {"-tbs", 0x65, "10 COM65 1\n", "Unknown command 65!!!\n"},
      {"-tbs", 0x6F, "10 COM6F 1\n", "Unknown command 6F!!!\n"},
      {"-bxl", 0x59, "10 ?59? 1\n", nullptr},
      {"-bxl", 0x5B, "10 Com5b 1\n", "Unknown command 5B!!!\n"},
      {"-bxl", 0x6F, "10 Com6f 1\n", "Unknown command 6F!!!\n"},
      {"-bxe", 0x59, "10 Procedure 1\n", nullptr},
      {"-bxe", 0x64, "10 Bsave 1\n", nullptr},
      {"-bxe", 0x65, "10 Com65 1\n", "Unknown command 65!!!\n"},
      {"-bxe", 0x6F, "10 Com6f 1\n", "Unknown command 6F!!!\n"},
      {"-bxe", 0xFF, "10 Comff 1\n", "Unknown command FF!!!\n"},
  };
  ExpectRuns(runs, lineOf);
}

// The number in each run is the byte after the token here, not the token. Where 0x12 isn't taken
// as an extension it is decoded as an operand, the comma, hence ",N". In BASIC XL it is used up in
// choosing the keyword, and N follows directly.
TEST(DecodeStatement, Token5AInEachDialect) {
  // 5A 12 ... : only BASIC XL takes the 0x12 as the statement's extension byte.
  auto lineOf = [](int extension) { return Line(10, {S(0x5A, Raw({extension}) + Var(0))}); };
  const std::vector<TokenRun> runs = {
      {"-short", 0x12, "10 COM5A ,N\n", "Unknown command 5A!!!\n"},
      {"-tbs", 0x12, "10 BLOAD ,N\n", nullptr},
      {"-bxe", 0x12, "10 ?5a? ,N\n", nullptr},
      {"-bxl", 0x10, "10 Local N\n", nullptr},
      {"-bxl", 0x11, "10 Exit N\n", nullptr},
      {"-bxl", 0x12, "10 Procedure N\n", nullptr},
      {"-bxl", 0x13, "10 Call N\n", nullptr},
      {"-bxl", 0x14, "10 Sortup N\n", nullptr},
      {"-bxl", 0x15, "10 Sortdown N\n", nullptr},
  };
  ExpectRuns(runs, lineOf);

  // An unknown extension byte sets the warning but reports nothing itself.
  for (int x : {0x0F, 0x16, 0x1F, 0xAB}) {
    SCOPED_TRACE(x);
    char expected[32];
    // For 0xAB this gives "10 Extend?ab N". The values 0x0F and 0x16 lie just outside the known
    // extensions, 0x10 to 0x15.
    snprintf(expected, sizeof expected, "10 Extend?%02x N\n", static_cast<unsigned>(x));
    Listing l = List(Lines({lineOf(x)}, {"N"}), {"-bxl"});
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, expected);
    EXPECT_EQ(l.messages, kDamaged);
  }
}

TEST(DecodeLine, SizeChecksStopTheRange) {
  const Bytes next = Line(30, {S(kEnd)});  // never listed: the range has stopped
  struct Case {
    const char* what;
    std::vector<Bytes> lines;
    const char* listed;
  };
  const std::vector<Case> cases = {
      {"statement end at the token",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x04, 0x15, 0x16}), next},
       "10 PRINT \"HI\"\n20 ***Command size problem!\n"},
      {"statement end before the token",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x03, 0x15, 0x16}), next},
       "10 PRINT \"HI\"\n20 ***Command size problem!\n"},
      {"statement end 0",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x00, 0x15, 0x16}), next},
       "10 PRINT \"HI\"\n20 ***Command size problem!\n"},
      {"second statement",
       {kTraceLine, Raw({0x14, 0x00, 0x09, 0x06, 0x15, 0x14, 0x06, 0x15, 0x16}), next},
       "10 PRINT \"HI\"\n20 END :***Command size problem!\n"},
      {"statement past the line",
       {kTraceLine, Raw({0x14, 0x00, 0x06, 0x07, 0x15, 0x16}), next},
       "10 PRINT \"HI\"\n20 ***Command size mismatch. (0020-001F)\n"},
      {"line one byte past the range",
       {kTraceLine, Raw({0x14, 0x00, 0x07, 0x06, 0x15, 0x16})},
       "10 PRINT \"HI\"\n20 ***Line size mismatch. (0020-001F)\n"},
      {"line far past the range",
       {kTraceLine, Raw({0x14, 0x00, 0xFF, 0x06, 0x15, 0x16})},
       "10 PRINT \"HI\"\n20 ***Line size mismatch. (0118-001F)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Listing l = List(Lines(c.lines));
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.text, c.listed);
    EXPECT_EQ(l.messages, kDamaged);
  }

  // A line and a statement that end exactly on the limit, 0x19 + 6 = 0x1F, are accepted; one byte
  // more is the failure above.
  Listing exact = List(Lines({kTraceLine, Raw({0x14, 0x00, 0x06, 0x06, 0x15, 0x16})}));
  EXPECT_EQ(exact.text, "10 PRINT \"HI\"\n20 END \n");
  EXPECT_EQ(exact.messages, kDone);
}

// Only the ends of listed lines change to 0x9B. A size message written into the listing keeps its
// line feed, and a runaway leaves no line end of either kind, because its report goes elsewhere.
TEST(ListLines, AtariOutputEndsLinesWith9BAndMessagesWithLineFeed) {
  Program intact = Lines({kTraceLine, Line(20, {S(kEnd)})});
  Program damaged = Lines({kTraceLine, Raw({0x14, 0x00, 0x06, 0x04, 0x15, 0x16})});
  Program runaway = Lines({LongTextLine(10, kData, std::string(300, 'D'), false)});
  struct Case {
    const Program* program;
    std::string listed;
  };
  const std::vector<Case> cases = {
      {&intact,
       "10 PRINT \"HI\"\x9B"
       "20 END \x9B"},
      {&damaged,
       "10 PRINT \"HI\"\x9B"
       "20 ***Command size problem!\n"},
      {&runaway, "10 DATA " + std::string(256, 'D')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    ScratchDir dir;
    dir.Write("p.bas", c.program->Build());
    ToolResult toFile = RunTool({"-atari", "p.bas", "out.lst"});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(dir.Read("out.lst"), c.listed);

    // The same bytes must come out when no listing file is named, so 0x9B is not turned into a
    // line feed on standard output.
    ToolResult toStdout = RunTool({"-atari", "p.bas"});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, c.listed);
  }
}

TEST(DecodeLine, VerboseAnnotationsInTheirPlaces) {
  Listing l = List(Lines({kTraceLine, Line(20, {S(kPrint, Str("A")), S(kEnd)})}), {"-verbose"});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.text,
            "[O:0000000F]10 [S:000F E:0019][C:0013 E:0019]PRINT \"HI\"\n"
            "[O:00000019]20 [S:0019 E:0025][C:001D E:0022]PRINT \"A\":[C:0023 E:0025]END \n");
  EXPECT_EQ(l.messages, kDone);

  // The line's bounds are written before they are checked, so the listing shows the bad end, 0x20,
  // and no statement follows.
  Listing tooLong = List(Lines({kTraceLine, Raw({0x14, 0x00, 0x07, 0x06, 0x15, 0x16})}), {"-v"});
  EXPECT_EQ(tooLong.text,
            "[O:0000000F]10 [S:000F E:0019][C:0013 E:0019]PRINT \"HI\"\n"
            "[O:00000019]20 [S:0019 E:0020]***Line size mismatch. (0020-001F)\n");

  // The statement's bounds also come before their check. C and E are both 0x1D here, which leaves
  // no room for the token.
  Listing badStatement = List(Lines({kTraceLine, Raw({0x14, 0x00, 0x06, 0x04, 0x15, 0x16})}), {"-v"});
  EXPECT_EQ(badStatement.text,
            "[O:0000000F]10 [S:000F E:0019][C:0013 E:0019]PRINT \"HI\"\n"
            "[O:00000019]20 [S:0019 E:001F][C:001D E:001D]***Command size problem!\n");
}

// Sets the extended mark and supplies four banks, of which only the first can hold lines. Empty
// banks add nothing to the listing, so a test of the main code can leave the bank out.
Program Extended(const std::vector<Bytes>& lines, const std::vector<Bytes>& bank0 = {}) {
  Program p;
  p.extended = true;
  p.lines = lines;
  p.banks = {bank0, {}, {}, {}};
  return p;
}

// Hiding takes both the "-bxe" option and a program marked as extended; with either one missing,
// 32768 lists like any other number. It applies in the main code and in the banks.
TEST(DecodeLine, Line32768IsHiddenOnlyInExtendedBasicXE) {
  const std::vector<Bytes> lines = {Line(10, {S(kPrint, Str("A"))}), Line(32768, {S(kEnd)}),
                                    Line(20, {S(kEnd)})};
  const std::vector<Bytes> bank = {Line(100, {S(kPrint, HexNum("256"))}), Line(32768, {S(kStop)})};

  // A hidden line still leaves its line end, so an empty line stands where it was, once in the
  // main code and once in the bank.
  Listing hidden = List(Extended(lines, bank), {"-bxe"});
  EXPECT_EQ(hidden.status, 0);
  EXPECT_EQ(hidden.text, "10 Print \"A\"\n\n20 End \n100 Print $0100\n\n");
  EXPECT_EQ(hidden.messages, kDone);

  // Only the address is written for the hidden line, as it is skipped before its bounds are shown.
  // The next address confirms the skip: 0x18 + 6 = 0x1E.
  Listing annotated = List(Extended(lines), {"-bxe", "-v"});
  EXPECT_EQ(annotated.text,
            "[O:0000000F]10 [S:000F E:0018][C:0013 E:0018]Print \"A\"\n"
            "[O:00000018]\n"
            "[O:0000001E]20 [S:001E E:0024][C:0022 E:0024]End \n");

  // A hidden line is passed over without a range check.
  Listing past = List(Extended({Line(10, {S(kEnd)}), Raw({0x00, 0x80, 0x40})}), {"-bxe"});
  EXPECT_EQ(past.text, "10 End \n\n");
  EXPECT_EQ(past.messages, kDone);

  const std::vector<std::pair<std::string, std::string>> shown = {
      {"-short", "10 PRINT \"A\"\n32768 END \n20 END \n"},
      {"-tbs", "10 PRINT \"A\"\n32768 END \n20 END \n"},
      {"-bxl", "10 Print \"A\"\n32768 End \n20 End \n"},
      {"-bxe", "10 Print \"A\"\n32768 End \n20 End \n"},
  };
  for (const auto& run : shown) {
    SCOPED_TRACE(run.first);
    Listing l = List(Lines(lines), {run.first});
    EXPECT_EQ(l.text, run.second);
    EXPECT_EQ(l.messages, kDone);
  }
}

// The number and the length byte, three bytes in all, have been read by the time the line is
// skipped. A length below 3 would move the position backwards, so it ends the range. The message
// gives the line's start and the end it claims, for example 0x15 + 2 = 0x17.
TEST(DecodeLine, HiddenLineTooShortToSkipStopsTheRange) {
  // The hidden line starts at 0x15, after line 10.
  const char* const expected[] = {
      "10 End \n***Line too short to skip. (0015-0015)\n",
      "10 End \n***Line too short to skip. (0015-0016)\n",
      "10 End \n***Line too short to skip. (0015-0017)\n",
  };
  for (int length = 0; length <= 3; ++length) {
    SCOPED_TRACE(length);
    Program p = Extended({Line(10, {S(kEnd)}), Raw({0x00, 0x80, length}), Line(20, {S(kEnd)})});
    Listing l = List(p, {"-bxe"});
    EXPECT_EQ(l.status, 0);
    if (length < 3) {
      EXPECT_EQ(l.text, expected[length]);
      EXPECT_EQ(l.messages, kDamaged);
    } else {
      EXPECT_EQ(l.text, "10 End \n\n20 End \n");
      EXPECT_EQ(l.messages, kDone);
    }
  }
}

}  // namespace
