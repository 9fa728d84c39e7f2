// What a page or a script reads of a source without listing it, as JSON,
// so that nothing has to be read back out of the human texts:
//
//   {"options": ["-help", "-?", "-verbose", ...],
//    "source": {"path": "games.atr", "kind": "image", "readable": true,
//               "entries": [{"path": "LANDER.BAS", "size": 1714, "basic": true,
//                            "dialect": "Atari Basic", "sound": true, "remarks": ""}, ...]}}
//
// "kind" is "image" (with "readable" and, when it is, "entries"),
// "program" (with "basic" and "dialect") or "missing" (the file cannot be
// opened). "basic" says the header is a BASIC program's; "dialect" is what
// -auto picks, null where it picks none; "sound" says the file's chain
// read whole, "remarks" what the directory view says of it otherwise.
// Without a path, "source" is null.
#pragma once

#include <string>

std::string DescribeSource(const char* path, bool salvage);
