#include "app/banner.h"

#define LISTOMAT_VERSION "1.10"
#define LISTOMAT_TITLE "Listomat v" LISTOMAT_VERSION " (c) The Listomat developers\n"
#define LISTOMAT_ABOUT                                              \
  LISTOMAT_TITLE                                                    \
  "Atari Basic/Turbo Basic/Basic XL/Basic XE decompiler.\n"         \
  "  Newer versions are published in the Listomat repository.\n"    \
  "  Free software: use, copy and change it; no warranty.\n"        \
  "  Thanks to everyone who kept these programs and their disks.\n" \
  "\n"

const char kVersion[] = LISTOMAT_VERSION;
const char kShortBanner[] = LISTOMAT_TITLE "\n";
const char kVersionLine[] = LISTOMAT_TITLE;
const char kLongBanner[] = LISTOMAT_ABOUT;
const char kUsageBanner[] = LISTOMAT_ABOUT "Usage:  Listomat [options] sourcefile [lstfile]";
