#include "model/NewProject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <filesystem>

#include "model/CRivo5Doc.h"
#include "platform/ApplicationFolder.h"
#include "platform/UserPrompt.h"
#include "text/Sjis.h"

namespace tavo {

namespace {

constexpr int kColumnChoices[] = {8, 12, 16};
constexpr int kWidthChoices[] = {20, 100, 256};

constexpr int kMsgNameEmpty = 23200;
constexpr int kMsgFolderChangeFailed = 23201;
constexpr int kMsgFolderCreateFailed = 23202;
constexpr int kMsgFileExists = 23203;

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A project is a folder of its own below the application folder: no absolute name,
// no empty, "." or ".." part (so not "." and not "a/" either).
bool IsPlainRelativeName(const std::string& name) {
  if (name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The project file N/N.tav must be a name the file system can hold.
bool FitsTheFileSystem(const std::string& folder, const std::string& name) {
  const std::string file = std::filesystem::path(name).filename().string() + ".tav";
  return file.size() <= NAME_MAX && folder.size() + 1 + file.size() < PATH_MAX;
}

// Whether the folder, as far as it exists, resolves inside the application folder: a
// symbolic link below it may lead anywhere.
bool StaysInside(const std::string& appFolder, const std::string& folder) {
  std::error_code ec;
  const auto app = std::filesystem::canonical(appFolder, ec);
  if (ec) return false;
  const auto target = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const auto relative = target.lexically_relative(app);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// Creates the folder; an existing folder is used as it is. `created` tells which.
bool MakeProjectFolder(const std::string& folder, bool& created) {
  created = ::mkdir(folder.c_str(), 0777) == 0;
  return created || (errno == EEXIST && IsDirectory(folder));
}

std::string DefaultCommentSource(const std::string& appFolder) {
  // The dialog's empty field names "CmtPC.cmt"; the default file is spelt "CmtPC.CMT",
  // one file on a case-blind file system. Take whichever exists.
  std::string lower = JoinPath(appFolder, "CmtPC.cmt");
  return Exists(lower) ? lower : JoinPath(appFolder, "CmtPC.CMT");
}

}  // namespace

int ColumnChoiceOf(int ladderColumnCount) {
  for (int i = 0; i < 3; ++i)
    if (kColumnChoices[i] == ladderColumnCount) return i;
  return -1;
}

int WidthChoiceOf(int mnemonicLineWidth) {
  for (int i = 0; i < 3; ++i)
    if (kWidthChoices[i] == mnemonicLineWidth) return i;
  return -1;
}

void NewProjectTraces::Remove() const {
  if (!copiedComments.empty()) ::unlink(copiedComments.c_str());
  if (!createdFolder.empty()) ::rmdir(createdFolder.c_str());
}

NewProjectOutcome ApplyNewProjectValues(CRivo5Doc& doc, const NewProjectValues& values, IUserPrompt& prompt,
                                        NewProjectTraces* traces) {
  const std::string& name = values.name;
  if (name.empty()) {
    prompt.Show(kMsgNameEmpty, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
  if (values.columnChoice < 0 || values.columnChoice > 2 || values.widthChoice < 0 || values.widthChoice > 2)
    return NewProjectOutcome::StayOpen;
  const std::string appFolder = doc.definitionFolder;
  if (!IsDirectory(appFolder)) {
    prompt.Show(kMsgFolderChangeFailed, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::StayOpen;
  }
  const std::string folder = JoinPath(appFolder, name);
  if (!IsPlainRelativeName(name) || !FitsTheFileSystem(folder, name) || !StaysInside(appFolder, folder)) {
    prompt.Show(kMsgFolderCreateFailed, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
  const std::string creationFolder = folder + "/";
  const std::string path = creationFolder + name + ".tav";
  if (Exists(path)) {
    prompt.Show(kMsgFileExists, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
  bool created = false;
  if (!MakeProjectFolder(folder, created)) {
    prompt.Show(kMsgFolderCreateFailed, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
  if (traces && created) traces->createdFolder = folder;
  doc.filePath = path;
  doc.pathName = path;
  doc.SetModified(1);
  doc.projectFolder = folder;
  doc.projectName = name;
  doc.ladderColumnCount = kColumnChoices[values.columnChoice];
  doc.mnemonicLineWidth = kWidthChoices[values.widthChoice];
  doc.gridWidth = doc.ladderColumnCount;

  // The stored paths are model strings (Shift-JIS); the file system speaks UTF-8.
  const std::string commentPath = creationFolder + "CmtPC.cmt";
  doc.creationFolder = Utf8ToSjis(creationFolder);
  doc.commentFilePath = Utf8ToSjis(commentPath);
  const std::string source = values.commentSource.empty() ? DefaultCommentSource(appFolder) : values.commentSource;
  std::error_code ignored;  // a failed copy shows when the comment file is read
  if (std::filesystem::copy_file(source, commentPath, std::filesystem::copy_options::skip_existing, ignored) && traces)
    traces->copiedComments = commentPath;
  return NewProjectOutcome::Created;
}

}  // namespace tavo
