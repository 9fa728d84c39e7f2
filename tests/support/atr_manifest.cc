#include "support/atr_manifest.h"

#include <fstream>
#include <iterator>

#include "support/tab_fields.h"

namespace fixture {

std::string AtrRow::SlashedPath() const {
  std::string path = innerPath;
  for (char& c : path)
    if (c == '>') c = '/';
  return path;
}

AtrManifest ReadAtrManifest(const std::string& folder) {
  AtrManifest manifest;
  std::ifstream file(folder + "/manifest.tsv");
  if (!file) return manifest;
  manifest.found = true;
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> names = TabFields(line);
  auto column = [&](const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    manifest.missingColumn = name;
    return names.size();
  };
  const size_t image = column("image"), format = column("dos_format"), geometry = column("geometry"),
               inner = column("inner_path"), size = column("size"), sha = column("sha256"),
               basic = column("is_basic"), dialect = column("dialect"), state = column("state"),
               chain = column("chain_status"), note = column("file_note"),
               salvageSize = column("salvage_size"), salvageSha = column("salvage_sha256"),
               salvageState = column("salvage_state"), imageNote = column("image_note");
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    std::vector<std::string> f = TabFields(line);
    f.resize(names.size() + 1);
    AtrRow row;
    row.image = f[image];
    row.format = f[format];
    row.geometry = f[geometry];
    row.innerPath = f[inner];
    row.size = static_cast<uint32_t>(std::stoul(f[size].empty() ? "0" : f[size]));
    row.sha256 = f[sha];
    row.isBasic = f[basic];
    row.dialect = f[dialect];
    row.state = f[state];
    row.chainStatus = f[chain];
    row.fileNote = f[note];
    row.salvageSize = f[salvageSize];
    row.salvageSha256 = f[salvageSha];
    row.salvageState = f[salvageState];
    row.imageNote = f[imageNote];
    manifest.images[row.image].push_back(row);
  }
  return manifest;
}

Bytes ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace fixture
