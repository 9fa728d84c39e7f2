#include "real_images.h"

#include <dirent.h>

#include <fstream>
#include <iostream>
#include <iterator>

void ForEachRealImage(
    const std::string& folder,
    const std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>& visit) {
  const std::string files = folder + "/files";
  DIR* dir = opendir(files.c_str());
  if (!dir) {
    std::cerr << "no " << files << ": real images left out\n";
    return;
  }
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".atr") != 0) continue;
    std::ifstream file(files + "/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (!bytes.empty()) visit(name, bytes);
  }
  closedir(dir);
}
