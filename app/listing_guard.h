// What the lister must not do by a slip: replace a file a user would
// miss, which a slip of the command line names as the listing
// ("listomat -short *.bas" takes the second program for it), or read a
// file far larger than any program whole to judge it.
#pragma once

#include <cstdint>

// Far more than a program file holds: 64 KB of memory its header
// addresses, and the four banks of 16 KB of a BASIC XE program saved with
// them; what is larger was never saved by a BASIC.
const int64_t kFarBeyondAnyProgram = 16 << 20;

// Whether `path` is a regular file larger than kFarBeyondAnyProgram that
// is no disk image by its marks; its size in *size.
bool IsFarBeyondAnyProgram(const char* path, int64_t* size);

// Null when the listing may be written at `path` (nothing there, or a
// text, or no regular file); otherwise what stands there, for "is %s": "a
// BASIC program" (by its header) or "a disk image" (by its signature, or a
// name ending in .atr or .xfd).
const char* WhatAListingWouldDestroy(const char* path);
