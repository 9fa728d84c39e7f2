#include "app/image_commands.h"

#include <cstdio>

#include "app/batch_names.h"
#include "app/directory_view.h"
#include "app/image_file.h"
#include "app/image_source.h"
#include "disk/report.h"
#include "disk/writer.h"
#include "stream/host_file.h"
#include "stream/host_path.h"
#include "stream/safe_file.h"
#include "tokenize/program_file.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool NamedAsImage(const std::string& name) {
  const std::string end = Lower(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  return end == ".atr" || end == ".xfd";
}

// The last part of a host path: the name a file is put into an image by.
std::string LastPart(const std::string& path) {
  size_t start = HostDriveEnd(path);
  for (size_t i = start; i < path.size(); ++i)
    if (HostIsSeparator(path[i])) start = i + 1;
  return path.substr(start);
}

// Where a user's path splits into its folder, taken as named, and its
// name.
void SplitHostPath(const std::string& path, std::string* folder, std::string* name) {
  size_t split = path.size();
  while (split > HostDriveEnd(path) && !HostIsSeparator(path[split - 1])) --split;
  *folder = path.substr(0, split);
  *name = path.substr(split);
}

// A path inside an image as its folder and its name.
void SplitInner(const std::string& inner, std::string* folder, std::string* name) {
  const size_t last = inner.find_last_of("/\\>");
  *folder = last == std::string::npos ? "" : inner.substr(0, last);
  *name = last == std::string::npos ? inner : inner.substr(last + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty() || HostIsSeparator(folder.back())) return folder + name;
  return folder + "/" + name;
}

// The levels of a path in an image.
std::vector<std::string> Levels(const std::string& path) {
  std::vector<std::string> levels(1);
  for (char c : path) {
    if (c == '/') {
      levels.emplace_back();
    } else {
      levels.back() += c;
    }
  }
  return levels;
}

// Makes a folder and the folders it lies in.
bool MakeFolders(const std::string& path) {
  for (size_t i = HostDriveEnd(path) + 1; i < path.size(); ++i) {
    if (HostIsSeparator(path[i]) && !HostIsSeparator(path[i - 1])) HostMakeFolder(path.substr(0, i).c_str());
  }
  return HostMakeFolder(path.c_str());
}

// Whether a path that names nothing names a file in an image that is not
// there, "new.atr:LANDER.BAS", by the name ending in .atr or .xfd before
// one of its ":"; the image's name goes to `image`.
bool NamesMissingImage(const std::string& path, std::string* image) {
  for (size_t colon = path.find(':', HostDriveEnd(path)); colon != std::string::npos;
       colon = path.find(':', colon + 1)) {
    if (!NamedAsImage(path.substr(0, colon))) continue;
    *image = path.substr(0, colon);
    return true;
  }
  return false;
}

// The image an argument of a writing command names and the path inside
// it; false after saying that the image is not there.
bool LocateImage(const std::string& argument, std::string* image, std::string* inner, CMessages& messages) {
  HostFileInfo info;
  if (HostFileInfoOf(argument.c_str(), &info)) {
    *image = argument;
    inner->clear();
    return true;
  }
  if (SplitImagePath(argument, image, inner)) return true;
  if (!NamesMissingImage(argument, image))
    *image = argument.substr(0, argument.find(':', HostDriveEnd(argument)));
  messages.Report("No disk image '%s' to write into\n", image->c_str());
  messages.Hint("make one with: listomat -new KIND %s", image->c_str());
  return false;
}

// An image read for a change, and the writer over its bytes; false after
// saying why it may not be changed.
struct Changing {
  std::string path;
  std::vector<uint8_t> bytes;
  DiskImageKind kind = DiskImageKind::kNone;
  DiskWriter writer;

  bool Open(const std::string& imagePath, CMessages& messages) {
    path = imagePath;
    std::string why;
    if (!ReadImageFile(path, &bytes, &why)) return Refused(why, messages);
    kind = DiskImageKindOf(path, bytes.data(), bytes.size());
    return writer.Open(bytes, kind, &why) || Refused(why, messages);
  }
  bool Save(CMessages& messages) {
    std::string why;
    return WriteImageFile(path, bytes, kind, writer.Expected(), PutAt::kReplacing, &why) ||
           Refused(why, messages);
  }
  bool Refused(const std::string& why, CMessages& messages) const {
    messages.Report("Can't write disk image '%s': %s\n", path.c_str(), why.c_str());
    return false;
  }
};

int Put(const std::string& target, const std::vector<std::string>& files, bool quiet, CMessages& messages) {
  std::string imagePath, folder;
  if (!LocateImage(target, &imagePath, &folder, messages)) return 1;
  Changing image;
  if (!image.Open(imagePath, messages)) return 1;
  std::vector<std::string> done;
  for (const std::string& file : files) {
    std::vector<uint8_t> data;
    std::string why, path;
    // More than the whole image holds never fits on its disk.
    if (!ReadHostFile(file, static_cast<int64_t>(image.bytes.size()), &data, &why)) {
      if (why != "too large") {
        messages.Report("Can't open input file '%s'\n", file.c_str());
        return 1;
      }
      image.Refused("the disk is full: '" + file + "' is larger than the whole disk", messages);
      return 1;
    }
    if (!image.writer.Put(folder, LastPart(file), data, &why, &path)) {
      image.Refused(why, messages);
      return 1;
    }
    done.push_back(file + " as " + path + ", " + std::to_string(data.size()) + " bytes");
  }
  if (!image.Save(messages)) return 1;
  for (const std::string& line : done)
    messages.Note("Written into '%s': %s\n", imagePath.c_str(), line.c_str());
  if (!quiet) messages.Note("Done!\n");
  return 0;
}

int Delete(const std::string& target, bool quiet, CMessages& messages) {
  std::string imagePath, inner;
  if (!LocateImage(target, &imagePath, &inner, messages)) return 1;
  Changing image;
  if (!image.Open(imagePath, messages)) return 1;
  std::string why;
  if (!image.writer.Delete(inner, &why)) {
    image.Refused(why, messages);
    return 1;
  }
  if (!image.Save(messages)) return 1;
  messages.Note("Deleted from '%s': %s\n", imagePath.c_str(), inner.c_str());
  if (!quiet) messages.Note("Done!\n");
  return 0;
}

int New(const char* kindName, const std::string& path, bool quiet, CMessages& messages) {
  DiskKind kind;
  DiskKindNamed(kindName, &kind);
  HostFileInfo info;
  std::string why = "a file of that name is there already";
  std::vector<uint8_t> bytes;
  const DiskImageKind form = Lower(path).size() >= 4 && Lower(path.substr(path.size() - 4)) == ".xfd"
                                 ? DiskImageKind::kXfd
                                 : DiskImageKind::kAtr;
  NewDiskImage(kind, form, &bytes);
  if (HostFileInfoOf(path.c_str(), &info) ||
      !WriteImageFile(path, bytes, form, DiskContents(), PutAt::kFresh, &why)) {
    messages.Report("Can't make disk image '%s': %s\n", path.c_str(), why.c_str());
    return 1;
  }
  DiskWriter writer;
  writer.Open(bytes, form, &why);
  messages.Note("New disk image '%s': %s, %u free sectors; it holds no DOS and does not boot\n", path.c_str(),
                kindName, writer.FreeCount());
  if (!quiet) messages.Note("Done!\n");
  return 0;
}

// A file out of an image to standard output or, where named, into a new
// file.
int GetFile(const std::string& imagePath, const std::string& inner, const char* out, bool salvage, bool quiet,
            CMessages& messages) {
  HostFileInfo info;
  if (out && HostFileInfoOf(out, &info)) {
    messages.Report("Can't create output file '%s': a file of that name is there already\n", out);
    return 1;
  }
  ImageSource image;
  if (!image.Open(imagePath, inner, salvage, messages)) return 1;
  const CMemFile& bytes = image.Program();
  const size_t size = static_cast<size_t>(bytes.GetLength());
  if (!out) {
    if (fwrite(bytes.Data(), 1, size, stdout) != size || fflush(stdout) != 0) {
      messages.Report("Can't write output file 'standard output'\n");
      return 1;
    }
    if (!quiet) messages.Note("Done!\n");
    return 0;
  }
  std::string why, folder, name;
  SplitHostPath(out, &folder, &name);
  if (!WriteMadeFile(folder, name, bytes.Data(), size, PutAt::kFresh, &why)) {
    messages.Report("Can't create output file '%s': %s\n", out, why.c_str());
    return 1;
  }
  if (!quiet) messages.Note("Done!\n");
  return 0;
}

// Every file of an image into a folder, each by its path in the image in
// the batch's safe spelling.
int GetAll(const std::string& imagePath, const std::string& outdir, bool salvage, bool quiet,
           CMessages& messages) {
  ImageSource image;
  if (!image.Open(imagePath, "", salvage, messages)) return 1;
  if (!MakeFolders(outdir)) {
    messages.Report("Can't create output folder '%s'\n", outdir.c_str());
    return 1;
  }
  CListingPaths paths("", "");
  int status = 0;
  bool lookedIntoAll = true;
  size_t copied = 0;
  ForEachDirectoryFile(image, [&](const DiskFile& file, bool lookedInto, const DiskBytes& bytes, bool) {
    if (!lookedInto) {
      lookedIntoAll = false;
      return;
    }
    if (!file.damage.IsSound())
      messages.Report("%s: %s\n", file.path.c_str(), DescribeChainDamage(file).c_str());
    std::vector<std::string> folders = Levels(file.path);
    const std::string name = folders.empty() ? std::string() : folders.back();
    if (!folders.empty()) folders.pop_back();
    const std::string relative = paths.Assign(folders, name);
    std::string why;
    const size_t slash = relative.rfind('/');
    if (slash != std::string::npos && !MakeFolderUnder(outdir, relative.substr(0, slash), &why)) {
      messages.Report("Can't create output folder '%s': %s\n",
                      Joined(outdir, relative.substr(0, slash)).c_str(), why.c_str());
      status = 1;
      return;
    }
    const std::string at = Joined(outdir, relative);
    if (!WriteMadeFile(outdir, relative, bytes.data(), bytes.size(), PutAt::kReplacing, &why)) {
      messages.Report("Can't create output file '%s': %s\n", at.c_str(), why.c_str());
      status = 1;
      return;
    }
    ++copied;
  });
  ReportDirectoryLimits(image, lookedIntoAll, messages);
  if (!lookedIntoAll) status = 1;
  messages.Note("Copied out of '%s': %s of %s files\n", imagePath.c_str(), std::to_string(copied).c_str(),
                std::to_string(image.Directory().files.size()).c_str());
  if (!quiet) messages.Note("Done!\n");
  return status;
}

int Get(const std::vector<std::string>& arguments, bool salvage, bool quiet, CMessages& messages) {
  const std::string& source = arguments[0];
  const char* out = arguments.size() > 1 ? arguments[1].c_str() : nullptr;
  std::string imagePath = source, inner;
  HostFileInfo info;
  if (!HostFileInfoOf(source.c_str(), &info) && !SplitImagePath(source, &imagePath, &inner)) {
    messages.Report("Can't open input file '%s'\n", source.c_str());
    return 1;
  }
  if (!inner.empty()) return GetFile(imagePath, inner, out, salvage, quiet, messages);
  if (!out) {
    messages.Report("Nothing to copy out of disk image '%s'\n", imagePath.c_str());
    messages.Hint("name a file in it (-get %s:PATH) or a folder for every file (-get %s outdir)",
                  imagePath.c_str(), imagePath.c_str());
    return 1;
  }
  return GetAll(imagePath, out, salvage, quiet, messages);
}

}  // namespace

bool AsksForImageCommand(const RunSettings& settings) {
  return settings.put || settings.get || settings.erase || settings.newKind;
}

bool TakesArguments(const RunSettings& settings, int count) {
  if (settings.put) return count >= 2;
  if (settings.get) return count == 1 || count == 2;
  return count == 1;
}

int RunImageCommand(const RunSettings& settings, const std::vector<std::string>& arguments,
                    CMessages& messages) {
  const bool quiet = settings.quiet;
  if (settings.put)
    return Put(arguments[0], std::vector<std::string>(arguments.begin() + 1, arguments.end()), quiet,
               messages);
  if (settings.get) return Get(arguments, settings.salvage, quiet, messages);
  if (settings.erase) return Delete(arguments[0], quiet, messages);
  return New(settings.newKind, arguments[0], quiet, messages);
}

int TokenizeIntoImage(const TokenizeOptions& options, const char* textPath, const std::string& imagePath,
                      const std::string& inner, CMessages& messages, TokenizedProgram* made) {
  TokenizedProgram ignored;
  TokenizedProgram& program = made ? *made : ignored;
  program = TokenizedProgram{};
  std::vector<uint8_t> text;
  std::string why;
  if (!ReadHostFile(textPath, int64_t{1} << 30, &text, &why)) {
    messages.Report("Can't open input file '%s'\n", textPath);
    return 1;
  }
  Changing image;
  if (!image.Open(imagePath, messages)) return 1;
  std::string folder, name;
  SplitInner(inner, &folder, &name);
  TokenizeOptions named = options;
  if (named.textName.empty()) named.textName = textPath;
  if (!TokenizeText(text.data(), text.size(), named, SaveName(name.c_str()), messages, &program)) return 1;
  if (program.reported > 0) {
    messages.Note("Lines reported: %d\n", program.reported);
    messages.Report("Disk image '%s' left as it was: lines of the text were reported\n", imagePath.c_str());
    return 1;
  }
  std::string path;
  if (!image.writer.Put(folder, name, program.file, &why, &path)) {
    image.Refused(why, messages);
    return 1;
  }
  if (!image.Save(messages)) return 1;
  program.written = true;
  messages.Note("Written into '%s': %s, %s bytes\n", imagePath.c_str(), path.c_str(),
                std::to_string(program.file.size()).c_str());
  if (!options.quiet) messages.Note("Done!\n");
  return 0;
}
