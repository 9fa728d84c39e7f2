#include "context/messages.h"

#include <gtest/gtest.h>

#include <string>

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
  messages.NoteDamage("Bank end too low! %04X\n", 0x3FFFu);
  messages.NoteDamage("Unknown operand %02X!!!\n", 0x55u);
  EXPECT_TRUE(messages.DamageNoted());
  EXPECT_EQ(messages.FirstDamage(), "Bank end too low! 3FFF");

  CMessages text(nullptr, true);
  text.NoteDamage("%.*s", 24, "***Command size problem!\nmore");
  EXPECT_EQ(text.FirstDamage(), "***Command size problem!");
}
