// Writes what the disk-image benchmark lists: each generated input as a
// file inside a disk image, and the BASIC programs of the real images as
// loose files beside links to their images.
//
//   bench_images FOLDER [ATR_DIR]
//
// FOLDER is bench_inputs' folder (its inputs.tsv names the inputs). Written
// there:
//   <input>.atr   the input as PROGRAM.BAS, after DOS.SYS and DUP.SYS: a
//                 DOS 2 disk of 720 sectors of 128 bytes where it fits
//                 (92 KB), else a SpartaDOS disk of 1440 sectors of 256 bytes
//   big.atr       tiny.bas on a SpartaDOS disk of 65535 sectors of 256
//                 bytes (16 MB), the largest image: the whole of it is read
//   real/         links to the images of ATR_DIR/files and each BASIC
//                 program of its manifest as a loose file
//   images.tsv    per case: its kind, options, the loose file, the source
//                 inside an image
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "disk/directory.h"
#include "disk/lookup.h"
#include "support/atr_manifest.h"
#include "support/disk_builder.h"
#include "support/disk_reader.h"
#include "support/program_builder.h"
#include "support/tab_fields.h"

using fixture::Bytes;

namespace {

struct Row {
  std::string kind, options, loose, source;
};

std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(file, line);  // column names
  while (std::getline(file, line)) {
    std::vector<std::string> fields = fixture::TabFields(line);
    fields.resize(2);
    rows.push_back(fields);
  }
  return rows;
}

Bytes Filler(size_t size, int seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + static_cast<size_t>(seed));
  return bytes;
}

Bytes ImageOf(const Bytes& program) {
  if (program.size() <= 80 * 1024) {
    fixture::Dos2Disk disk;
    disk.AddFile("DOS.SYS", Filler(4625, 1));
    disk.AddFile("DUP.SYS", Filler(5126, 2));
    disk.AddFile("PROGRAM.BAS", program);
    return disk.disk.Atr();
  }
  fixture::SpartaDisk disk(1440, 256);
  disk.AddFile("DOS.SYS", Filler(4625, 1));
  disk.AddFile("PROGRAM.BAS", program);
  disk.Finish();
  return disk.disk.Atr();
}

bool Write(const std::string& path, const Bytes& bytes) {
  if (fixture::WriteFile(path, bytes)) return true;
  fprintf(stderr, "bench_images: cannot write %s\n", path.c_str());
  return false;
}

// Every BASIC program of the real images; false when writing fails.
bool AddRealImages(const std::string& folder, const std::string& atrDir, std::vector<Row>* rows) {
  const fixture::AtrManifest manifest = fixture::ReadAtrManifest(atrDir);
  if (!manifest.found) {
    fprintf(stderr, "no %s/manifest.tsv: real images left out\n", atrDir.c_str());
    return true;
  }
  mkdir((folder + "/real").c_str(), 0700);
  int n = 0;
  for (const auto& [name, files] : manifest.images) {
    char real[PATH_MAX];
    if (!realpath((atrDir + "/files/" + name).c_str(), real)) continue;
    const std::string link = "real/" + name;
    unlink((folder + "/" + link).c_str());
    if (symlink(real, (folder + "/" + link).c_str()) != 0) return false;
    const fixture::ReadBack image(fixture::ReadWholeFile(real), name);
    for (const fixture::AtrRow& row : files) {
      if (row.isBasic != "yes") continue;
      const DiskLookup lookup = FindDiskFile(image.directory, row.innerPath);
      if (lookup.status != DiskLookupStatus::kFound) continue;
      const std::string loose = "real/" + std::to_string(++n) + ".bas";
      if (!Write(folder + "/" + loose, image.Read(image.directory.files[lookup.index]))) return false;
      // A damaged program is listed as far as it goes, so that its run
      // exits with 0 as the timing wants.
      std::string options = row.dialect == "turbo" ? "-tbs" : "";
      if (row.state == "damaged") options += options.empty() ? "-salvage" : " -salvage";
      rows->push_back({"real", options, loose, link + ":" + row.innerPath});
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: bench_images FOLDER [ATR_DIR]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<Row> rows;
  for (const std::vector<std::string>& input : ReadTable(folder + "/inputs.tsv")) {
    const std::string& file = input[0];
    const Bytes program = fixture::ReadWholeFile(folder + "/" + file);
    if (program.empty()) {
      fprintf(stderr, "bench_images: no input %s/%s\n", folder.c_str(), file.c_str());
      return 1;
    }
    const std::string image = file.substr(0, file.find('.')) + ".atr";
    if (!Write(folder + "/" + image, ImageOf(program))) return 1;
    rows.push_back({"generated", input[1], file, image + ":PROGRAM.BAS"});
    if (file == "tiny.bas") {
      fixture::SpartaDisk big(65535, 256);
      big.AddFile("PROGRAM.BAS", program);
      big.Finish();
      if (!Write(folder + "/big.atr", big.disk.Atr())) return 1;
      rows.push_back({"largest image", input[1], file, "big.atr:PROGRAM.BAS"});
    }
  }
  if (argc == 3 && !AddRealImages(folder, argv[2], &rows)) return 1;

  std::string table = "kind\toptions\tloose\tsource\n";
  for (const Row& row : rows)
    table += row.kind + "\t" + row.options + "\t" + row.loose + "\t" + row.source + "\n";
  if (!Write(folder + "/images.tsv", Bytes(table.begin(), table.end()))) return 1;
  printf("%zu image cases in %s\n", rows.size(), folder.c_str());
  return 0;
}
