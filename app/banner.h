// The texts that introduce a run.
#pragma once

// "1.10".
extern const char kVersion[];
// Title line and an empty line.
extern const char kShortBanner[];
// The title line alone, as --version prints it.
extern const char kVersionLine[];
// Title line, what the tool is, where to find it, its terms, thanks, an empty line.
extern const char kLongBanner[];
// The long banner and the command synopsis, without its final line feed.
extern const char kUsageBanner[];
