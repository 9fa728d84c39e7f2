// The real disk images a seed maker starts from: each ".atr" file of
// FOLDER/files, read whole, in the folder's order. A folder that is not
// there is said on standard error and gives none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

void ForEachRealImage(
    const std::string& folder,
    const std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>& visit);
