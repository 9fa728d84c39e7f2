/*
 * Checks, word for word, the messages that turn recorded disk damage into text for a user. Each
 * test walks a table: it copies a row's values into a fresh DiskFile or DirectoryDamage and
 * compares the description with the row's text. No disk image is read, so the records can hold
 * numbers chosen only to show up in the message. Directory messages can embed a chain's message,
 * so a change to the chain wording also shows in the directory test.
 */
#include "disk/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DescribeChainDamage, NamesTheSectorAndTheReason) {
  struct Case {
    // In order: fault, sector, found, expected. What the last two mean depends on the fault: for
    // kLinkOutside they are the link's target and the disk's sector count, for kLoop found is the
    // sector linked back to and expected stays 0 and unmentioned.
    ChainDamage damage;
    // Shown only by the messages that say "breaks"; those that say "damaged" leave it out, as the
    // row with 9999 bytes proves.
    uint32_t size;
    bool neverClosed;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{ChainFault::kNone, 0, 0, 0}, 300, false, ""},
      {{ChainFault::kWrongFileNumber, 87, 3, 2},
       250,
       false,
       "chain breaks at sector 87: file number 3, expected 2; 250 bytes read"},
      {{ChainFault::kLinkOutside, 25, 1049, 720},
       253,
       false,
       "chain breaks at sector 25: link to sector 1049, outside the disk's 720 sectors; 253 bytes read"},
      {{ChainFault::kLoop, 40, 33, 0},
       1000,
       false,
       "chain breaks at sector 40: link back to sector 33, read before; 1000 bytes read"},
      {{ChainFault::kStartOutside, 2000, 0, 1040},
       0,
       false,
       "chain breaks at sector 2000: the first sector, outside the disk's 1040 sectors; 0 bytes read"},
      {{ChainFault::kMapsEndEarly, 6, 7936, 8932},
       7936,
       false,
       "chain breaks at sector 6: the sector maps end before the entry's 8932 bytes; 7936 bytes read"},
      {{ChainFault::kByteCount, 12, 200, 125},
       450,
       false,
       "chain damaged at sector 12: byte count 200, more than the 125 it holds"},
      {{ChainFault::kLongerThanEntry, 41, 80, 0},
       9999,
       true,
       "chain damaged at sector 41: it runs past the entry's 0 sectors, to 80; "
       "the file was opened for output and never closed"},
      {{ChainFault::kShorterThanEntry, 7, 4, 6},
       450,
       false,
       "chain damaged at sector 7: it ends after 4 sectors, the entry says 6"},
  };
  for (const Case& c : cases) {
    DiskFile file;
    file.damage = c.damage;
    file.size = c.size;
    file.neverClosed = c.neverClosed;
    EXPECT_EQ(DescribeChainDamage(file), c.text);
  }
}

// A chain followed past a wrong file number by its links alone: the number
// that did not match, how the links ended, the bytes they gave.
TEST(DescribeChainDamage, TellsOfAChainFollowedByItsLinksAlone) {
  struct Case {
    // How the links ended after the wrong file number; {} stands for an end without a fault, which
    // adds nothing before the byte count.
    ChainDamage end;
    bool neverClosed;
    const char* text;
  };
  // The part every row shares, made from the damage set in the loop: 493 is the sector, 29 the
  // number found, 18 the one expected.
  const char* start = "file number 29 at sector 493, expected 18: followed by its links alone";
  const std::vector<Case> cases = {
      {{}, false, "; 1504 bytes read"},
      {{ChainFault::kShorterThanEntry, 500, 13, 37},
       false,
       ", which end after 13 sectors, the entry says 37; 1504 bytes read"},
      {{ChainFault::kLongerThanEntry, 500, 501, 12},
       false,
       ", up to the entry's 12 sectors; 1504 bytes read"},
      {{ChainFault::kLinkOutside, 500, 1000, 720},
       false,
       ", up to sector 500: link to sector 1000, outside the disk's 720 sectors; 1504 bytes read"},
      {{ChainFault::kLoop, 500, 494, 0},
       false,
       ", up to sector 500: link back to sector 494, read before; 1504 bytes read"},
      {{ChainFault::kByteCount, 500, 200, 125},
       false,
       "; byte count 200 at sector 500, more than the 125 it holds; 1504 bytes read"},
      {{}, true, "; 1504 bytes read; the file was opened for output and never closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DiskFile file;
    // Stays the same for every row, since the first fault must still be told when linksEnd holds a
    // second one.
    file.damage = {ChainFault::kWrongFileNumber, 493, 29, 18};
    file.linksAlone = true;
    file.linksEnd = c.end;
    file.size = 1504;
    file.neverClosed = c.neverClosed;
    // One side must be a std::string, as two C strings can't be joined with +.
    EXPECT_EQ(DescribeChainDamage(file), std::string(start) + c.text);
  }
}

TEST(DescribeDirectoryDamage, SaysWhetherTheDirectoryWasSkippedAndWhy) {
  DiskFile lost;
  lost.damage = {ChainFault::kLinkOutside, 30, 2000, 720};
  // Same broken chain as lost, but with bytes read before the break: the texts end in 128 bytes
  // instead of 0.
  DiskFile cut = lost;
  cut.size = 128;
  struct Case {
    BranchFault fault;
    // The directory's first sector. For kNoDirectory it gives a range of eight, 400 to 407; for
    // the two chain faults the text names the chain's sector 30 instead of this 29.
    uint32_t sector;
    // Path of the directory that already starts at the same sector, used by kRepeated; empty means
    // the main directory.
    std::string earlier;
    DiskFile chain;
    const char* text;
  };
  const std::vector<Case> cases = {
      {BranchFault::kTooDeep, 400, "", {}, "skipped: it lies more than 32 levels below the main directory"},
      {BranchFault::kTooMany, 400, "", {}, "skipped: more than 256 directories, more than any disk holds"},
      {BranchFault::kStartOutside,
       2000,
       "",
       {},
       "skipped: its first sector, 2000, is outside the disk's 720 sectors"},
      {BranchFault::kStartOutside,
       0,
       "",
       {},
       "skipped: its first sector, 0, is outside the disk's 720 sectors"},
      {BranchFault::kRepeated,
       361,
       "",
       {},
       "skipped: it starts at sector 361, where the main directory starts"},
      {BranchFault::kRepeated,
       400,
       "TOOLS",
       {},
       "skipped: it starts at sector 400, where directory 'TOOLS' starts"},
      {BranchFault::kNoDirectory, 400, "", {}, "skipped: sectors 400-407 hold no directory"},
      {BranchFault::kUnreadable, 29, "", lost,
       "skipped: chain breaks at sector 30: link to sector 2000, outside the disk's 720 sectors; 0 bytes "
       "read"},
      {BranchFault::kReadInPart, 29, "", cut,
       "read in part: chain breaks at sector 30: link to sector 2000, outside the disk's 720 sectors; 128 "
       "bytes "
       "read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DirectoryDamage damage;
    // Appears in none of the expected texts: the description leaves naming the directory to its
    // caller.
    damage.path = "TOOLS/SUB";
    damage.fault = c.fault;
    damage.sector = c.sector;
    damage.sectorCount = 720;
    damage.earlier = c.earlier;
    damage.chain = c.chain;
    EXPECT_EQ(DescribeDirectoryDamage(damage), c.text);
  }
}

}  // namespace
