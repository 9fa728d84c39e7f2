// The spellings by which IMAGE:PATH reaches each entry of one folder.
//
// An entry is spelled by its name, unless another entry of the folder has
// the same name (without regard to case, as paths are matched) or the name
// is empty: then by its name and "~n", n its place from 1 among the
// entries of that name in directory order ("BOO.TB~1", "BOO.TB~2", "~1").
// EntryName never gives a "~", so no spelling is another entry's name, and
// the "~" needs no quoting in a shell, unlike ";".
#pragma once

#include <string>
#include <vector>

const char kPlaceMark = '~';

// One spelling for each name, in the same order.
std::vector<std::string> FolderSpellings(const std::vector<std::string>& names);
