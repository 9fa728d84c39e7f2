// Where a Windows drive ends: the ":" that the splitting of "IMAGE:PATH"
// must pass over.
#include "stream/host_path.h"

#include <gtest/gtest.h>

namespace {

struct DriveCase {
  const char* path;
  size_t end;
};

TEST(HostPath, WindowsDriveEndsAfterTheLetterAndItsColon) {
  const DriveCase cases[] = {
      {"C:\\games\\disk.atr:PROG.BAS", 2},
      {"c:\\games\\disk.atr", 2},
      {"Z:disk.atr:PROG.BAS", 2},  // relative to drive Z's folder
      {"C:", 2},
      {"\\\\?\\C:\\games\\disk.atr:PROG.BAS", 6},
      {"\\\\.\\D:\\disk.atr", 6},
      // No drive: the first ":" may split.
      {"disk.atr:PROG.BAS", 0},
      {"games\\disk.atr:PROG.BAS", 0},
      {"\\\\server\\share\\disk.atr:PROG.BAS", 0},
      {"\\\\?\\UNC\\server\\share\\disk.atr:X", 0},
      {"1:disk.atr", 0},
      {"::X", 0},
      {"C", 0},
      {"", 0},
      {"CD:disk.atr", 0},
      {"\\\\?\\", 0},
      {"\\\\?\\C", 0},
      {"\\\\x\\C:", 0},
  };
  for (const DriveCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WindowsDriveEnd(c.path), c.end);
  }
}

TEST(HostPath, OnlyWindowsHasDrives) {
#ifdef _WIN32
  EXPECT_EQ(HostDriveEnd("C:\\disk.atr:X"), 2u);
#else
  // Here "C" is a file name like any other.
  EXPECT_EQ(HostDriveEnd("C:\\disk.atr:X"), 0u);
  EXPECT_EQ(HostDriveEnd("\\\\?\\C:\\disk.atr:X"), 0u);
#endif
}

TEST(HostPath, OnlyWindowsSeparatesFoldersWithABackslash) {
  EXPECT_TRUE(HostIsSeparator('/'));
  EXPECT_FALSE(HostIsSeparator(':'));
#ifdef _WIN32
  EXPECT_TRUE(HostIsSeparator('\\'));
#else
  EXPECT_FALSE(HostIsSeparator('\\'));
#endif
}

}  // namespace
