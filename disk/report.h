// The report on a file whose chain is damaged, one line for standard error
// or a directory view, without the file's path: the caller puts that
// before it ("LANDER.BAS: chain breaks at sector 87: ...").
#pragma once

#include <string>

#include "disk/file.h"

// Empty for a sound chain. Names the sector where the chain breaks and
// why, and for a chain that stopped, how many bytes were read before.
std::string DescribeChainDamage(const DiskFile& file);
