#include "model/NewProject.h"

#include <sys/stat.h>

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

// A project folder always lies inside the application folder.
bool LeavesApplicationFolder(const std::string& name) {
  if (name.front() == '/') return true;
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return true;
  return false;
}

// Creates the folder; an existing folder is used as it is.
bool MakeProjectFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  return errno == EEXIST && IsDirectory(folder);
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

NewProjectOutcome ApplyNewProjectValues(CRivo5Doc& doc, const NewProjectValues& values, IUserPrompt& prompt) {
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
  if (LeavesApplicationFolder(name) || !MakeProjectFolder(folder)) {
    prompt.Show(kMsgFolderCreateFailed, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
  const std::string creationFolder = folder + "/";
  const std::string path = creationFolder + name + ".tav";
  if (Exists(path)) {
    prompt.Show(kMsgFileExists, {}, PromptIcon::Exclamation);
    return NewProjectOutcome::FocusName;
  }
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
  std::filesystem::copy_file(source, commentPath, std::filesystem::copy_options::skip_existing, ignored);
  return NewProjectOutcome::Created;
}

}  // namespace tavo
