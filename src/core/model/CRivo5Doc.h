#pragma once
// One project: the ladder cells, line comments, settings, the compiled program, the
// definition tables and the comment table, with the file life cycle and the editing
// operations. Views observe it through IDocumentObserver.
//
// OWNERSHIP NOTE for the team: this header fixes the names other subsystems use
// (lookups, editing operations, members). The project-model work owns this file and
// its implementation and may add to it; keep the declared names and signatures.
#include <cstdint>
#include <functional>
#include <system_error>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CCell.h"
#include "model/CLineCom.h"
#include "model/CompiledState.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanThread.h"

namespace tavo {

class IUserPrompt;
class CRegisterTable;
class CInstructionTable;
class CCmt;
class CCmtStr;
class ArchiveReader;
class ArchiveWriter;
class EditHistory;
struct NewProjectValues;

// Shown when an operation that changes the program or the project is refused
// because the project's run is not Stopped.
inline constexpr int kMsgRunNotStopped = 910;

// What the document tells its views to update. A view treats any value it does not
// know as Full.
enum class UpdateHint : int {
  Full = 0,        // repaint and recompute the scroll sizes
  Cursor = 1,      // the cursor or the selection moved
  CursorCell = 2,  // the cell at the cursor changed
  Repaint = 4,     // repaint everything
};

class IDocumentObserver {
 public:
  virtual ~IDocumentObserver() = default;
  virtual void OnUpdate(UpdateHint hint) = 0;
};

class CRivo5Doc {
 public:
  CRivo5Doc();
  ~CRivo5Doc();
  CRivo5Doc(const CRivo5Doc&) = delete;
  CRivo5Doc& operator=(const CRivo5Doc&) = delete;

  // --- settings and state (stored) ---
  std::string reservedText;
  std::string creationFolder;
  std::string commentFilePath;
  std::int32_t ladderColumnCount = 12;
  std::int32_t mnemonicLineWidth = 10;
  CCompSeq compiledProgram;
  CompiledState compiledState = CompiledState::OutOfDate;

  // --- not stored ---
  std::int32_t rowLimit = 10000;
  std::int32_t gridWidth = 12;
  std::int32_t gridHeight = 10000;
  std::int32_t maxUsedColumn = 0;
  std::int32_t maxUsedRow = 0;
  std::int32_t changed = 0;
  // The run command's flag, 1 from start to stop; whether the scan thread still uses
  // the program is scanThread's state (IsRunIdle).
  std::int32_t running = 0;
  std::string definitionFolder;
  std::string commentFileName;
  std::string projectName;
  std::string filePath;
  std::string projectFolder;
  std::int32_t mnemonicFileShown = 0;
  // Set by the compile command, cleared by the mnemonic view once it has compiled:
  // only a requested compile reports its success in a message box.
  bool compileRequested = false;
  // Who asked for the compile: 1 the F12 key, 2 the run command, 0 otherwise.
  std::int32_t compileOrigin = 0;
  // The platform document's path name: where the file was last opened or saved
  // (recent files, title). Saving under another name changes it, never `filePath`.
  std::string pathName;

  // The file name of `pathName` (or `projectName` before there is one).
  std::string GetTitle() const;

  // --- cell list lookups (never linear scans) ---
  // The list is ordered by row, then column, and holds one cell per position. A
  // cell's position changes only through the editing operations below; other
  // fields (name, comment, connectedBelow, ...) may be changed through the pointers.
  int GetCellCount() const;
  const CCell* GetCellAt(int index) const;
  CCell* GetCellAt(int index);
  const CCell* FindCell(int column, int row) const;
  CCell* FindCell(int column, int row);
  int FindCellIndex(int column, int row) const;
  int GetLastRow() const;

  // --- line comments (in list order; FindLineComment takes the first of a row) ---
  const std::vector<std::unique_ptr<CLineCom>>& LineComments() const;
  const CLineCom* FindLineComment(int row) const;
  CLineCom* FindLineComment(int row);

  // --- the run ---
  // True when no scan thread uses this project: its run is Stopped (a thread that has
  // ended after its stop is joined here). While it is false the operations that change
  // the program or the project do nothing: the editing operations below, undo and
  // redo, DeleteContents, new and open here, the compile and the rebuild over the document.
  bool IsRunIdle();

  // --- editing operations ---
  // Each returns whether it changed the sheet; when it did, it ends with
  // RecomputeGridSize and SetModified(1) and is recorded in the edit history, as a
  // step of its own or as part of the open step. An edit that changes nothing (a
  // refused position, a cell written as it already is, any edit while the run is not
  // idle) records nothing.
  bool WriteCell(std::int32_t kind, int column, int row, std::string name, std::string comment,
                 std::int16_t operandCount, std::string op1, std::string op2, std::string op3,
                 bool noFill = false);
  bool ClearCell(int column, int row);
  bool InsertCell(int column, int row);
  bool InsertRow(int row);
  bool DeleteRow(int row);
  bool InsertColumn(int column, int firstRow, int lastRow);
  bool DeleteColumn(int column, int firstRow, int lastRow);
  bool SetLineComment(int row, std::string text);
  bool DeleteLineComment(int row);
  // Removes every cell and line comment (the rebuild starts from an empty sheet).
  bool ClearSheet();

  void SetModified(int flag);
  void RecomputeGridSize();
  // Every cell named like the entry takes its comment; then SetModified(1) and hint 4,
  // whether or not a cell changed. True when a cell changed.
  bool ApplyCommentToCells(const CCmtStr& entry);

  // --- edit history ---
  // The edits between BeginStep and EndStep (or during an EditStep's life) form one
  // undo step; nested steps join the outer one. Undo and Redo restore the sheet, mark
  // the document modified and send UpdateHint::Full; they do nothing (false) when the
  // list is empty or a step is open. New, open and DeleteContents forget every step.
  void BeginStep();
  void EndStep();
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  const EditHistory& History() const;

  // --- life cycle; messages go through `prompt` ---
  // Creates the project from the new-project dialog's values (its OK button) and
  // reads the definitions and the comment file. False: not created (the message shown;
  // 910 while the run is not idle).
  bool OnNewDocument(const NewProjectValues& values, IUserPrompt& prompt);
  // The same with the dialog in the caller's hands: `runDialog` shows it and returns
  // true on OK (having applied ApplyNewProjectValues), false on Cancel.
  bool OnNewDocument(IUserPrompt& prompt, const std::function<bool(CRivo5Doc&)>& runDialog);
  // Reads the project file, the retained memory, the definitions and the comment
  // table. On false the message was shown and the document is to be discarded; while
  // the run is not idle that is 910 and nothing was read.
  bool OnOpenDocument(const std::string& path, IUserPrompt& prompt);
  // Writes the project file atomically. On success `changed` is 0 and `pathName`
  // is `path`; on failure the message was shown and the document and the old file
  // are as they were.
  bool OnSaveDocument(const std::string& path, IUserPrompt& prompt);
  // Before a close: asks 61699 when changed (Yes saves through `save`, by default
  // OnSaveDocument(pathName)); writes the comment table when it changed. False: keep open.
  bool SaveModified(IUserPrompt& prompt, const std::function<bool()>& save = {});
  // Destroys the cells and line comments and clears the compiled code. False (nothing
  // done) while the run is not idle.
  bool DeleteContents();

  // --- the project file (the path versions above use these) ---
  // Storing sets board 1's compiled mark from `compiledState`; loading throws
  // ArchiveFormatError on a malformed image and then leaves the document unchanged.
  // Cells read out of order are put in order; of cells sharing a position the
  // first in the file is kept.
  void Persist(ArchiveWriter& ar);
  void Persist(ArchiveReader& ar);
  // Sets board 1's compiled mark from `compiledState`, then writes the archive.
  std::string StoreToBytes();
  // Throws ArchiveFormatError on a malformed image; the document is then unchanged.
  void LoadFromBytes(std::string_view bytes);

  // --- retained memory file (R and M) ---
  // The project file's name with its extension replaced by ".dum" (or ".dum" appended).
  std::string RetainedFilePath() const;
  // Reads up to 32,768 bytes into R000 onward; false when the file cannot be read.
  bool LoadRetained();
  // The same, and a warning (23008) when the file has not the size of R and M.
  bool LoadRetained(IUserPrompt& prompt);
  // Writes R and M atomically; no message. Safe from the scan thread.
  std::error_code WriteRetainedFile() const;
  // WriteRetainedFile, with a failure shown through `prompt` by its cause.
  bool SaveRetained(IUserPrompt& prompt) const;

  // --- tables owned by the project ---
  CRegisterTable& RegisterTable();
  const CRegisterTable& RegisterTable() const;
  CInstructionTable& InstructionTable();
  const CInstructionTable& InstructionTable() const;
  CCmt& Comments();
  const CCmt& Comments() const;

  // --- observers ---
  void AddObserver(IDocumentObserver* observer);
  void RemoveObserver(IDocumentObserver* observer);
  void UpdateAllViews(UpdateHint hint);

 private:
  bool LoadDefinitions(IUserPrompt& prompt);
  bool LoadCommentTable();
  void ResetGrid();
  // Loads the retained memory file; its whole size, or nothing when it cannot be read.
  std::optional<std::uint64_t> LoadRetainedFile();

  struct Impl;
  std::unique_ptr<Impl> impl_;

 public:
  // The run of this project's program (stop event, scan thread). Declared last so it
  // is destroyed first: the thread is stopped and joined before anything it uses goes.
  ScanThread scanThread;
};

// Groups the edits made during its life into one undo step.
class EditStep {
 public:
  explicit EditStep(CRivo5Doc& doc) : doc_(doc) { doc_.BeginStep(); }
  ~EditStep() { doc_.EndStep(); }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;

 private:
  CRivo5Doc& doc_;
};

}  // namespace tavo
