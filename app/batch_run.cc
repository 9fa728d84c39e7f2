#include "app/batch_run.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "app/batch_cleanup.h"
#include "app/batch_index.h"
#include "app/batch_names.h"
#include "app/batch_pool.h"
#include "app/batch_program.h"
#include "app/batch_report.h"
#include "app/directory_view.h"
#include "app/image_source.h"
#include "app/listing_guard.h"
#include "disk/report.h"
#include "program/layout.h"
#include "stream/host_cores.h"
#include "stream/host_file.h"
#include "stream/host_path.h"
#include "stream/host_stdio.h"
#include "stream/memfile.h"
#include "stream/safe_file.h"

namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || HostIsSeparator(folder.back())) return folder + name;
  return folder + "/" + name;
}

// Makes a folder and the folders it lies in.
bool MakeFolders(const std::string& path) {
  for (size_t i = HostDriveEnd(path) + 1; i < path.size(); ++i) {
    if (HostIsSeparator(path[i]) && !HostIsSeparator(path[i - 1])) HostMakeFolder(path.substr(0, i).c_str());
  }
  return HostMakeFolder(path.c_str());
}

// A row the batch's own thread makes: an input that gave no program.
BatchRow RowOf(const std::string& source, BatchState state, const std::string& message, bool reported) {
  BatchRow row;
  row.source = source;
  row.state = state;
  row.message = message;
  if (reported) row.report = message + "\n";
  return row;
}

std::string WithoutLineEnds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1) {
    parts.push_back(path.substr(from, slash - from));
  }
  parts.push_back(path.substr(from));
  return parts;
}

class CBatch {
 public:
  CBatch(const RunSettings& settings, const std::string& output, CBatchReport& report, CBatchPool& pool)
      : salvage(settings.salvage), output(output), report(report), pool(pool) {
    hasOutputIdentity = HostIdentityOf(output.c_str(), &outputIdentity);
  }

  void Input(const std::string& path) {
    HostFileInfo info;
    if (!HostFileInfoOf(path.c_str(), &info) || info.kind == HostFileKind::kOther) {
      return Row(RowOf(path, BatchState::kUnreadable, "Can't open input file '" + path + "'", true));
    }
    if (info.kind == HostFileKind::kDirectory) return Folder(path, MirroredParts(path));
    File(path, MirroredParts(path), info.size);
  }

  void Finish() {
    pool.Finish();
    Collect();
  }

 private:
  bool IsOutput(const std::string& path) const {
    HostFileIdentity identity;
    return hasOutputIdentity && HostIdentityOf(path.c_str(), &identity) && identity == outputIdentity;
  }

  void Folder(const std::string& path, const std::vector<std::string>& parts) {
    // What the batch writes is no input of it.
    if (IsOutput(path)) return Row(RowOf(path, BatchState::kSkipped, "the output folder", false));
    std::vector<HostFolderEntry> entries;
    if (!HostListFolder(path.c_str(), &entries)) {
      return Row(RowOf(path, BatchState::kUnreadable, "Can't read folder '" + path + "'", true));
    }
    std::sort(entries.begin(), entries.end(),
              [](const HostFolderEntry& a, const HostFolderEntry& b) { return a.name < b.name; });
    for (const HostFolderEntry& entry : entries) {
      const std::string child = Joined(path, entry.name);
      std::vector<std::string> childParts = parts;
      childParts.push_back(entry.name);
      HostFileInfo info;
      if (entry.kind == HostFileKind::kLink) {
        Row(RowOf(child, BatchState::kSkipped, "a symbolic link, not followed", false));
      } else if (entry.kind == HostFileKind::kDirectory) {
        Folder(child, childParts);
      } else if (entry.kind != HostFileKind::kRegular) {
        Row(RowOf(child, BatchState::kSkipped, "neither a file nor a folder", false));
      } else if (!HostFileInfoOf(child.c_str(), &info)) {
        Row(RowOf(child, BatchState::kUnreadable, "Can't open input file '" + child + "'", true));
      } else {
        File(child, childParts, info.size);
      }
    }
  }

  void File(const std::string& path, const std::vector<std::string>& parts, int64_t size) {
    BatchRow reading;
    reading.indexed = false;
    reading.reading = path;
    Row(reading);
    // Its first bytes tell an image or a program; only those are read whole.
    const int handle = HostOpenForReading(path.c_str());
    uint8_t head[kHeaderSize];
    const int64_t got = handle < 0 ? -1 : HostReadAt(handle, head, sizeof head, 0);
    const bool image = got >= 0 && IsDiskImageSource(path.c_str(), nullptr, handle);
    if (handle >= 0) HostClose(handle);
    if (got < 0)
      return Row(RowOf(path, BatchState::kUnreadable, "Can't open input file '" + path + "'", true));
    if (image) return Image(path, parts);
    // Never saved by a BASIC, whatever its first bytes, and not to be read whole.
    if (size > kFarBeyondAnyProgram) {
      BatchRow row = RowOf(path, BatchState::kOther, "far more bytes than any BASIC program holds", false);
      row.bytes = size;
      return Row(row);
    }
    if (!LooksLikeProgram(head, static_cast<int32_t>(got))) {
      BatchRow row = RowOf(path, BatchState::kOther, "neither a BASIC program nor a disk image", false);
      row.bytes = size;
      return Row(row);
    }

    pool.WaitForRoom(static_cast<size_t>(size));
    std::unique_ptr<BatchProgram> program(new BatchProgram);
    program->input.reset(new CMemFile);
    if (!program->input->Open(path.c_str())) {
      return Row(RowOf(path, BatchState::kUnreadable, "Can't open input file '" + path + "'", true));
    }
    program->source = path;
    program->row.source = path;
    program->row.bytes = program->input->GetLength();
    std::vector<std::string> folders = parts;
    const std::string name = folders.empty() ? std::string() : folders.back();
    if (!folders.empty()) folders.pop_back();
    Program(std::move(program), folders, name);
  }

  void Image(const std::string& path, const std::vector<std::string>& parts) {
    std::string said;
    CMessages messages(nullptr);
    messages.CollectInto(&said);
    ImageSource image;
    if (!image.Open(path, "", salvage, messages)) {
      // Read, but with no directory: a boot disk, say.
      const BatchState state = image.ImageRead() ? BatchState::kEmpty : BatchState::kUnreadable;
      return Row(RowOf(path, state, WithoutLineEnds(said), true));
    }
    size_t programs = 0;
    bool lookedIntoAll = true;
    ForEachDirectoryFile(
        image, [&](const DiskFile& file, bool lookedInto, const DiskBytes& bytes, bool basic) {
          if (!lookedInto) {
            lookedIntoAll = false;
            BatchRow row = RowOf(path, BatchState::kSkipped,
                                 "not looked into: files share sectors beyond the disk's size", false);
            row.inner = file.path;
            row.bytes = file.size;
            return Row(row);
          }
          if (!basic) return;
          ++programs;
          std::unique_ptr<BatchProgram> program(new BatchProgram);
          program->source = path + ":" + file.path;
          program->row.source = path;
          program->row.inner = file.path;
          program->row.bytes = static_cast<int64_t>(bytes.size());
          program->input.reset(new CMemFile);
          if (!program->input->OpenBytes(bytes.data(), bytes.size())) {
            BatchRow row = program->row;
            row.state = BatchState::kUnreadable;
            row.message = "Not enough memory!";
            row.report = program->source + ": " + row.message + "\n";
            return Row(row);
          }
          if (!file.damage.IsSound()) program->chainDamage = DescribeChainDamage(file);
          std::vector<std::string> folders = parts;
          std::vector<std::string> inner = Split(file.path);
          const std::string name = inner.back();
          inner.pop_back();
          folders.insert(folders.end(), inner.begin(), inner.end());
          Program(std::move(program), folders, name);
        });
    said.clear();
    ReportDirectoryLimits(image, lookedIntoAll, messages);
    if (!said.empty()) {
      BatchRow note;
      note.report = said;
      note.indexed = false;
      Row(note);
    }
    if (programs == 0 && lookedIntoAll) {
      const size_t files = image.Directory().files.size();
      Row(RowOf(path, BatchState::kEmpty,
                "no BASIC program among " + std::to_string(files) + (files == 1 ? " file" : " files"),
                false));
    }
  }

  void Program(std::unique_ptr<BatchProgram> program, const std::vector<std::string>& folders,
               const std::string& name) {
    const std::string relative = paths.Assign(folders, name);
    program->row.listing = relative;
    program->listingPath = Joined(output, relative);
    for (size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
      const std::string folder = relative.substr(0, slash);
      if (made.count(folder)) continue;
      const std::string at = Joined(output, folder);
      std::string why;
      if (!MakeFolderUnder(output, folder, &why)) {
        // Listings never go where a link leads.
        HostFileInfo info;
        const bool link = HostEntryInfoOf(at.c_str(), &info) && info.kind == HostFileKind::kLink;
        BatchRow row = program->row;
        row.state = BatchState::kUnwritten;
        row.message = "Can't create output folder '" + at + "'" + (link ? ": " + why : "");
        row.report = row.message + "\n";
        return Row(row);
      }
      made.insert(folder);
    }
    pool.Add(next++, std::move(program));
    Collect();
  }

  void Row(BatchRow row) {
    report.Put(next++, std::move(row));
    Collect();
  }

  // Rows the threads are done with go to the report.
  void Collect() {
    done.clear();
    pool.TakeDone(&done);
    for (auto& row : done) report.Put(row.first, std::move(row.second));
  }

  const bool salvage;  // chains read as the single run with -salvage reads them
  const std::string output;
  CBatchReport& report;
  CBatchPool& pool;
  HostFileIdentity outputIdentity;
  bool hasOutputIdentity = false;
  CListingPaths paths;
  std::set<std::string> made;  // folders under the output folder, made
  uint64_t next = 0;           // the number of the next row, in input order
  std::vector<std::pair<uint64_t, BatchRow>> done;
};

}  // namespace

int RunBatch(const RunSettings& settings, const std::string& outputFolder,
             const std::vector<std::string>& inputs, CMessages& messages) {
  if (!MakeFolders(outputFolder)) {
    messages.Report("Can't create output folder '%s'\n", outputFolder.c_str());
    return 1;
  }
  CBatchCleanup cleanup;
  CBatchReport report(outputFolder, Joined(outputFolder, "index.tsv"), cleanup, HostIsTerminal(stderr),
                      messages);
  if (!report.Opened()) return 1;

  // Without a dialect option, each program's own.
  RunSettings each = settings;
  if (each.dialect == RunSettings().dialect) each.detectDialect = true;
  {
    CBatchPool pool(settings.threads ? settings.threads : HostCoreCount(), each, outputFolder, cleanup);
    CBatch batch(each, outputFolder, report, pool);
    for (const std::string& input : inputs) batch.Input(input);
    batch.Finish();
  }
  return report.Close();
}
