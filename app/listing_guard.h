// What a listing file named on the command line must not replace: a file
// a user would miss, which a slip of the command line names as the
// listing ("listomat -short *.bas" takes the second program for it).
#pragma once

// Null when the listing may be written at `path` (nothing there, or a
// text, or no regular file); otherwise what stands there, for "is %s": "a
// BASIC program" (by its header) or "a disk image" (by its signature, or a
// name ending in .atr or .xfd).
const char* WhatAListingWouldDestroy(const char* path);
