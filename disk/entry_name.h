// The name of a directory entry as a path component: eight bytes of name
// and three of extension, each padded with spaces, in the layout that
// DOS 2, MyDOS and SpartaDOS share.
#pragma once

#include <cstdint>
#include <string>

// "NAME.EXT", or "NAME" when the extension is blank. The padding goes;
// every byte outside printable ASCII, a blank inside the name, the
// separators "/" and ">" and the "~" of the numbered spellings become "?",
// so that a path prints as text, is one word of a line, splits only where
// it should and never looks numbered. (0x7E is the delete character in
// ATASCII, not a tilde, and no DOS writes it in a name.)
std::string EntryName(const uint8_t* name, const uint8_t* extension);
