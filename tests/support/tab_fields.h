// The fields of one line of a tab-separated table (the manifests, the glyph
// table, the benchmark's lists of inputs).
#pragma once

#include <string>
#include <vector>

namespace fixture {

// Empty fields between tabs are kept; nothing follows a last tab.
std::vector<std::string> TabFields(const std::string& line);

}  // namespace fixture
