#pragma once
// Compiling a ladder sheet into rung blocks: the sheet is cut into blocks of rows joined
// by vertical connections, each block is walked from the left rail into an element path,
// the path is converted into instruction records, and counters are joined with their
// reset rungs. Every block's records are checked against the condition the drawing
// shows before they are accepted.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compiler/LadderSheet.h"
#include "compiler/RungBlock.h"

namespace tavo {

// Message ids of the compile.
inline constexpr int kErrNoContact = 21001;
inline constexpr int kErrEdgeHere = 21002;
inline constexpr int kErrNotHere = 21003;
inline constexpr int kErrNoOutput = 21004;
inline constexpr int kErrBroken = 21005;
inline constexpr int kErrBadConnection = 21007;
inline constexpr int kErrNoCounterReset = 21008;
inline constexpr int kErrNoCircuit = 21010;
inline constexpr int kErrTooManyLabels = 21011;
inline constexpr int kErrTooManyEdges = 21014;

inline constexpr int kMaxLabels = 128;

class CLadderCompiler {
 public:
  explicit CLadderCompiler(const ILadderSheet& sheet);

  // Compiles the whole sheet. True when an "END" box was met, else when no block failed.
  bool CompileLadder();
  // Prepares the current block and walks it; rows from 1. True when the walk succeeded.
  bool CompileBlock(int firstRow, int lastRow);
  // Walks one row from startColumn to lastColumn, lower branches by recursion.
  bool WalkPath(int startColumn, int lastColumn, int row, int lastRow);
  // Records an error in the current block (column and row from 1; the row is kept from 0).
  void SetBlockError(int id, int column, int row);
  // The same into the held counter block.
  void SetHeldBlockError(int id, int column, int row);
  // Converts the current block's elements into its records. An edge the conversion
  // cannot place (one that would have to start a new condition) leaves the block
  // without records, to be compiled from its drawing.
  void ConvertBlock();
  // Joins the held counter block with the current (reset) block.
  bool MergeCounter();

  // --- results, read by the compile run ---
  std::vector<CRungBlock> blocks;
  int errorCount = 0;
  std::vector<std::string> labels;
  std::vector<CellPos> jumps;  // the JMP boxes, rows and columns from 1
  bool endFlag = false;
  // Blocks whose converted records computed something other than their drawing and
  // that were compiled again straight from the drawing.
  int blocksRedrawn = 0;

  // The current block (tests look at a single block through it).
  CRungBlock currentBlock;

 private:
  struct WalkState;
  enum class ScanResult { Stop, RanPast, Join };

  bool ListIsOrdered() const;
  // The cells of the block being compiled, by position; other places go to the sheet.
  void LoadGrid(int firstRow, int lastRow);
  const CCell* Cell(int column, int row) const;
  void CloseBlock(int firstRow, int lastRow, int blockNumber);
  void FinishCounterPair(int blockNumber);
  bool CheckBlockLogic(int firstRow, int lastRow);
  bool CheckMergedCounter();

  // path walk helpers
  int FindBranchStart(int column) const;
  bool OutputCell(WalkState& w, const CCell& cell);
  bool InnerCell(WalkState& w, const CCell& cell);
  bool Junction(WalkState& w, int joinRow);
  bool CloseBranch(int column, int row);
  bool CheckRowsBelow(int row, int lastRow);
  void AppendElement(PathName link, PathName name, std::int32_t branch, std::int32_t type,
                     CellPos cell = {});

  const ILadderSheet& sheet_;
  int outputColumn_ = 0;
  CRungBlock heldBlock_;
  int heldBlockNumber_ = 0;
  int counterState_ = 0;
  CellPos counterPos_;
  std::array<CellPos, 256> slots_{};
  int depth_ = 0;
  CellPos pendingSplit_;
  int nesting_ = 0;
  // The list positions of the block being closed, and whether the list is in order.
  int blockBegin_ = 0;
  int blockEnd_ = 0;
  bool listOrdered_ = true;
  std::vector<const CCell*> grid_;
  int gridFirstRow_ = 0;
  int gridRows_ = 0;
  int gridWidth_ = 0;
  // drawn output conditions (canonical form) of the held counter block and of the current one
  std::map<CellPos, std::string> heldDrawn_;
  std::map<CellPos, std::string> currentDrawn_;
  // The edge the conversion could not place in the current block, if any.
  std::optional<CellPos> unplacedEdge_;
};

}  // namespace tavo
