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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CCell.h"
#include "model/CLineCom.h"
#include "runtime/CCompSeq.h"

namespace tavo {

class IUserPrompt;
class CRegisterTable;
class CInstructionTable;
class CCmt;

// Update hints: 1 cursor/selection moved, 2 the cell at the cursor changed,
// 4 repaint everything, 0 (and anything else) repaint and recompute scroll sizes.
class IDocumentObserver {
 public:
  virtual ~IDocumentObserver() = default;
  virtual void OnUpdate(int hint) = 0;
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
  std::int32_t compiledState = 0;

  // --- not stored ---
  std::int32_t rowLimit = 10000;
  std::int32_t gridWidth = 12;
  std::int32_t gridHeight = 10000;
  std::int32_t maxUsedColumn = 0;
  std::int32_t maxUsedRow = 0;
  std::int32_t changed = 0;
  std::int32_t running = 0;  // written by the run owner, read by views
  std::string definitionFolder;
  std::string commentFileName;
  std::string projectName;
  std::string filePath;
  std::string projectFolder;
  std::int32_t mnemonicFileShown = 0;

  // --- cell list lookups (never linear scans) ---
  int GetCellCount() const;
  const CCell* GetCellAt(int index) const;
  CCell* GetCellAt(int index);
  const CCell* FindCell(int column, int row) const;
  CCell* FindCell(int column, int row);
  int FindCellIndex(int column, int row) const;
  int GetLastRow() const;

  // --- line comments ---
  const std::vector<std::unique_ptr<CLineCom>>& LineComments() const;
  const CLineCom* FindLineComment(int row) const;

  // --- editing operations; each ends with RecomputeGridSize and SetModified(1) ---
  void WriteCell(std::int32_t kind, int column, int row, std::string name, std::string comment,
                 std::int16_t operandCount, std::string op1, std::string op2, std::string op3,
                 bool noFill = false);
  void ClearCell(int column, int row);
  void InsertCell(int column, int row);
  void InsertRow(int row);
  void DeleteRow(int row);
  void InsertColumn(int column, int firstRow, int lastRow);
  void DeleteColumn(int column, int firstRow, int lastRow);
  void SetLineComment(int row, std::string text);
  void DeleteLineComment(int row);

  void SetModified(int flag);
  void RecomputeGridSize();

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
  void UpdateAllViews(int hint);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavo
