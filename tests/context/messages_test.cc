#include "context/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Collected messages are the text printf would print, both streams in the
// order written, however long; nothing reaches either stream.
TEST(CMessages, CollectsInsteadOfPrinting) {
  std::string collected;
  CMessages messages(nullptr);
  messages.CollectInto(&collected);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  messages.Report("Unknown command %02X!!!\n", 0x38u);
  messages.Tell("Not enough memory!\n");
  const std::string longName(600, 'N');
  messages.Report("Can't write output file '%s'\n", longName.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(collected,
            "Unknown command 38!!!\nNot enough memory!\nCan't write output file '" + longName + "'\n");

  // A quiet object collects nothing.
  std::string none;
  CMessages quiet(nullptr, true);
  quiet.CollectInto(&none);
  quiet.Report("Done!\n");
  EXPECT_EQ(none, "");
}

// The first damage is kept as one line; later ones only keep the mark.
TEST(CMessages, KeepsTheFirstDamageNoted) {
  CMessages messages(nullptr, true);
  EXPECT_FALSE(messages.DamageNoted());
  EXPECT_EQ(messages.FirstDamage(), "");
  messages.NoteDamage(DamageKind::kBankEnd, 0x100, "Bank end too low! %04X\n", 0x3FFFu);
  messages.NoteDamage(DamageKind::kUnknownOperand, 0x120, "Unknown operand %02X!!!\n", 0x55u);
  EXPECT_TRUE(messages.DamageNoted());
  EXPECT_EQ(messages.FirstDamage(), "Bank end too low! 3FFF");

  CMessages text(nullptr, true);
  text.NoteDamage(DamageKind::kStatementSize, 7, "%.*s", 24, "***Command size problem!\nmore");
  EXPECT_EQ(text.FirstDamage(), "***Command size problem!");
}

// Every damage is recorded with its kind and offset when asked; a reported
// one is also a warning with the same text, where it was met.
TEST(CMessages, RecordsEveryDamageAndItsPlace) {
  CMessages messages(nullptr);
  std::vector<Diagnostic> said;
  std::vector<DamageRecord> damage;
  messages.CollectDiagnostics(&said);
  messages.RecordDamage(&damage);
  messages.ReportDamage(DamageKind::kUnknownStatement, 0x21, "Unknown command %02X!!!\n", 0x6Fu);
  messages.NoteDamage(DamageKind::kLineSize, 0x40, "%s", "***Line size mismatch. (0050-0048)\n");
  messages.Note("Done!\n");

  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0].kind, DamageKind::kUnknownStatement);
  EXPECT_EQ(damage[0].offset, 0x21);
  EXPECT_EQ(damage[0].text, "Unknown command 6F!!!");
  EXPECT_EQ(damage[1].kind, DamageKind::kLineSize);
  EXPECT_EQ(damage[1].text, "***Line size mismatch. (0050-0048)");
  EXPECT_EQ(messages.FirstDamage(), "Unknown command 6F!!!");

  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].severity, Severity::kWarning);
  EXPECT_EQ(said[0].text, "Unknown command 6F!!!\n");
  EXPECT_EQ(said[0].offset, 0x21);
  EXPECT_EQ(said[1].severity, Severity::kNote);
  EXPECT_EQ(std::string(DamageKindName(damage[1].kind)), "line-size");
}

// A hint follows its message on a line of its own, printed or collected;
// a diagnostic with a place in a text file reads as editors expect.
TEST(CMessages, HintsAndPlacesAreRendered) {
  CMessages messages(nullptr);
  testing::internal::CaptureStderr();
  messages.Report("File Length Incorrect!\n");
  messages.Hint("the file holds %d bytes; -salvage lists what it holds", 80);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "File Length Incorrect!\nhint: the file holds 80 bytes; -salvage lists what it holds\n");

  std::vector<Diagnostic> said;
  messages.CollectDiagnostics(&said);
  messages.Report("Output file 'x' is the input file\n");
  messages.Hint("name another file");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].hint, "name another file");

  Diagnostic placed;
  placed.file = "p.txt";
  placed.line = 3;
  placed.column = 12;
  placed.text = "expected \"=\"\n";
  placed.hint = "-tbs reads it";
  EXPECT_EQ(Rendered(placed), "p.txt:3:12: error: expected \"=\"\nhint: -tbs reads it\n");
  placed.column = 0;
  placed.severity = Severity::kWarning;
  EXPECT_EQ(Rendered(placed), "p.txt:3: warning: expected \"=\"\nhint: -tbs reads it\n");
}
