// The project's life cycle: new, open, save, close, and the project file itself.
#include <filesystem>

#include "archive/Archive.h"
#include "model/DocumentImpl.h"
#include "model/NewProject.h"
#include "model/ProjectFile.h"
#include "platform/ApplicationFolder.h"
#include "platform/UserPrompt.h"
#include "text/FileErrors.h"
#include "text/TextFile.h"

namespace tavo {

namespace {

constexpr int kMsgCommentFileUnreadable = 23006;
constexpr int kMsgAskToSave = 61699;
constexpr const char* kCommentFileName = "CmtPC.cmt";

// Rough bytes a cell takes in the file, to size the output once.
constexpr size_t kTypicalCellBytes = 48;

// Turns the error code into a message id with FileErrorMessageId and shows it with the path as its
// only argument.
void ShowFileError(IUserPrompt& prompt, std::error_code ec, const std::string& path) {
  prompt.Show(FileErrorMessageId(ec), {path}, PromptIcon::Exclamation);
}

// True only when a failure was shown; a code of 0 shows nothing, so callers can return at once on
// true.
bool ShowLoadFailure(IUserPrompt& prompt, const LoadResult& result) {
  if (result.code == 0) return false;
  prompt.Show(result.messageId, result.args, PromptIcon::Exclamation);
  return true;
}

}  // namespace

// Writes the fields in the order the reading overload reads them: cells, line comments, three
// strings, two counts, then the program. Board 0's mark is set from the compiled state first, so
// saving changes that mark.
void CRivo5Doc::Persist(ArchiveWriter& ar) {
  compiledProgram.boardSettings[0].compiledMark = CompiledMarkFromState(compiledState);
  WriteCellList(ar, impl_->cells.All());
  WriteLineCommentList(ar, impl_->lineComments.All());
  ar.WriteString(reservedText);
  ar.WriteString(creationFolder);
  ar.WriteString(commentFilePath);
  ar.WriteI32(ladderColumnCount);
  ar.WriteI32(mnemonicLineWidth);
  compiledProgram.Store(ar);
}

void CRivo5Doc::Persist(ArchiveReader& ar) {
  ProjectHead head = ReadProjectHead(ar);
  // The program is read twice: first into a scratch copy, so that a malformed
  // program leaves this document untouched, then into the document.
  ArchiveReader programReader = ar;
  auto scratch = std::make_unique<CCompSeq>();
  scratch->Load(ar);

  // Nothing of the document changes until both the head and the scratch program have been read, so
  // a throw from either leaves the document as it was.
  impl_->cells.Assign(std::move(head.cells));
  impl_->lineComments.Assign(std::move(head.lineComments));
  reservedText = std::move(head.reservedText);
  creationFolder = std::move(head.creationFolder);
  commentFilePath = std::move(head.commentFilePath);
  ladderColumnCount = head.ladderColumnCount;
  mnemonicLineWidth = head.mnemonicLineWidth;
  // programReader was copied before the scratch read, so it still stands at the program's start.
  compiledProgram.Load(programReader);
  compiledState = CompiledStateFromMark(compiledProgram.boardSettings[0].compiledMark);
  // The steps recorded so far describe a sheet that is gone.
  impl_->history.Clear();
}

std::string CRivo5Doc::StoreToBytes() {
  ArchiveWriter ar;
  // Only a first guess at the size: 100 cells reserve 100 * 48 + 4096 = 8896 bytes.
  ar.Reserve(impl_->cells.Count() * kTypicalCellBytes + 4096);
  Persist(ar);
  return ar.TakeBytes();
}

void CRivo5Doc::LoadFromBytes(std::string_view bytes) {
  ArchiveReader ar(bytes);
  Persist(ar);
}

// While a run is not idle nothing is cleared and false is returned; paths, names and settings are
// kept either way.
bool CRivo5Doc::DeleteContents() {
  if (!IsRunIdle()) return false;
  impl_->cells.Clear();
  impl_->lineComments.Clear();
  impl_->history.Clear();
  compiledProgram.ClearProgram();
  return true;
}

// Each table is read into a new object, and the two are installed only when both loaded, so a
// failure shows its message and keeps the previous tables.
bool CRivo5Doc::LoadDefinitions(IUserPrompt& prompt) {
  auto registers = std::make_unique<CRegisterTable>();
  if (ShowLoadFailure(prompt, registers->LoadRegisterTable(JoinPath(definitionFolder, "RegPC.def")))) return false;
  auto instructions = std::make_unique<CInstructionTable>();
  if (ShowLoadFailure(prompt, instructions->LoadInstructionTable(JoinPath(definitionFolder, "FunPC.def"))))
    return false;
  impl_->registers = std::move(registers);
  impl_->instructions = std::move(instructions);
  return true;
}

// The new table is installed even when loading fails, so the old one is dropped either way.
bool CRivo5Doc::LoadCommentTable() {
  auto comments = std::make_unique<CCmt>();
  bool ok = comments->Load(JoinPath(projectFolder, commentFileName));
  impl_->comments = std::move(comments);
  return ok;
}

void CRivo5Doc::ResetGrid() {
  gridWidth = ladderColumnCount;
  gridHeight = rowLimit;
  maxUsedColumn = 0;
  maxUsedRow = 0;
}

bool CRivo5Doc::OnNewDocument(const NewProjectValues& values, IUserPrompt& prompt) {
  NewProjectTraces traces;
  const bool created = OnNewDocument(prompt, [&](CRivo5Doc& doc) {
    return ApplyNewProjectValues(doc, values, prompt, &traces) == NewProjectOutcome::Created;
  });
  // Whatever ApplyNewProjectValues recorded in traces is removed when any step failed or the
  // dialog was not accepted.
  if (!created) traces.Remove();
  return created;
}

bool CRivo5Doc::OnNewDocument(IUserPrompt& prompt, const std::function<bool(CRivo5Doc&)>& runDialog) {
  // The contents are cleared before the dialog runs, so a cancelled dialog still leaves an empty
  // document.
  if (!DeleteContents()) {
    prompt.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
    return false;
  }
  changed = 0;
  running = 0;
  ResetGrid();
  if (!runDialog(*this)) return false;
  compiledProgram.ClearRetainedBits();
  compiledProgram.ClearRetainedData();
  commentFileName = kCommentFileName;
  if (!LoadDefinitions(prompt)) return false;
  // Here an unreadable comment table fails the new project; on open it only shows a message.
  if (!LoadCommentTable()) {
    prompt.Show(kMsgCommentFileUnreadable, {}, PromptIcon::Exclamation);
    return false;
  }
  return true;
}

bool CRivo5Doc::OnOpenDocument(const std::string& path, IUserPrompt& prompt) {
  if (!IsRunIdle()) {
    prompt.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
    return false;
  }
  std::error_code ec;
  std::string fullPath = std::filesystem::absolute(path, ec).string();
  if (ec) fullPath = path;
  auto bytes = ReadFileBytes(fullPath, &ec);
  // A file too large to read is reported as a format error, not as a file error.
  if (!bytes && ec == std::errc::file_too_large) {
    prompt.Show(kMsgUnexpectedFileFormat, {}, PromptIcon::Exclamation);
    return false;
  }
  if (!bytes) {
    ShowFileError(prompt, ec, fullPath);
    return false;
  }
  try {
    LoadFromBytes(*bytes);
  } catch (const ArchiveFormatError&) {
    prompt.Show(kMsgUnexpectedFileFormat, {}, PromptIcon::Exclamation);
    return false;
  }
  changed = 0;
  running = 0;
  filePath = fullPath;
  pathName = fullPath;
  // For "/p/proj/Line1.rv5" the folder becomes "/p/proj" and the project name "Line1"; a file name
  // without a dot is kept whole.
  size_t slash = fullPath.rfind('/');
  projectFolder = fullPath.substr(0, slash);
  std::string fileName = fullPath.substr(slash + 1);
  projectName = fileName.substr(0, fileName.rfind('.'));
  LoadRetained(prompt);
  commentFileName = kCommentFileName;
  if (!LoadDefinitions(prompt)) return false;
  ResetGrid();
  if (!LoadCommentTable()) prompt.Show(kMsgCommentFileUnreadable, {}, PromptIcon::Exclamation);
  RecomputeGridSize();
  return true;
}

bool CRivo5Doc::OnSaveDocument(const std::string& path, IUserPrompt& prompt) {
  const std::int32_t oldMark = compiledProgram.boardSettings[0].compiledMark;
  // StoreToBytes runs Persist, which rewrites board 0's mark; on a failed write the mark saved
  // above is put back.
  std::error_code ec = WriteFileAtomic(path, StoreToBytes());
  if (ec) {
    compiledProgram.boardSettings[0].compiledMark = oldMark;
    ShowFileError(prompt, ec, path);
    return false;
  }
  changed = 0;  // not SetModified: saving keeps the program compiled
  pathName = path;
  return true;
}

bool CRivo5Doc::SaveModified(IUserPrompt& prompt, const std::function<bool()>& save) {
  if (changed) {
    PromptAnswer answer = prompt.Ask(kMsgAskToSave, {GetTitle()}, PromptButtons::YesNoCancel, PromptIcon::Exclamation);
    // Yes saves through the given callback or, without one, to pathName or else filePath, and a
    // failed save cancels; any answer but Yes or No cancels too.
    if (answer == PromptAnswer::Yes) {
      bool saved = save ? save() : OnSaveDocument(pathName.empty() ? filePath : pathName, prompt);
      if (!saved) return false;
    } else if (answer != PromptAnswer::No) {
      return false;
    }
  }
  // The comment table is saved when it changed, even after No, and its outcome does not change the
  // result.
  if (impl_->comments->changed) impl_->comments->Save(projectFolder, commentFileName, prompt);
  return true;
}

}  // namespace tavo
