// Cutting the sheet into rung blocks and running each block through walk, conversion
// and check; counters are held until their reset block arrives.
#include "compiler/LadderCompiler.h"

#include <algorithm>

#include "compiler/CellRoles.h"

namespace tavo {
namespace {

// Outputs stand in the sheet's last column: 8, 12 or 16. A file may claim anything;
// the compile keeps to a grid it can walk.
constexpr int kMaxLadderColumns = 16;

}  // namespace

CLadderCompiler::CLadderCompiler(const ILadderSheet& sheet) : sheet_(sheet) {
  outputColumn_ = std::clamp(sheet_.OutputColumn(), 1, kMaxLadderColumns);
}

void CLadderCompiler::SetBlockError(int id, int column, int row) {
  currentBlock.errorId = id;
  currentBlock.errorColumn = column;
  currentBlock.errorRow = row - 1;
}

void CLadderCompiler::SetHeldBlockError(int id, int column, int row) {
  heldBlock_.errorId = id;
  heldBlock_.errorColumn = column;
  heldBlock_.errorRow = row - 1;
}

bool CLadderCompiler::CompileLadder() {
  blocks.clear();
  currentBlock.Clear();
  heldBlock_.Clear();
  endFlag = false;
  counterState_ = 0;
  errorCount = 0;
  labels.clear();
  jumps.clear();
  blocksRedrawn = 0;
  if (sheet_.CellCount() == 0) {
    errorCount = 1;
    SetBlockError(kErrNoCircuit, 1, 1);
    return false;
  }
  int first = 1;
  int reading = 1;
  bool continues = false;
  int blockNumber = 0;
  listOrdered_ = ListIsOrdered();
  blockBegin_ = 0;
  for (int i = 0; i < sheet_.CellCount(); ++i) {
    const CCell* cell = sheet_.CellAt(i);
    if (cell == nullptr) continue;
    const int column = cell->column;
    const int row = cell->row;
    if (row > reading) {
      // In a list ordered by row a continued block goes on with the next row; a jump
      // means the list is out of order, and the block ends.
      if (!continues || row > reading + 1) {
        blockEnd_ = i;
        CloseBlock(first, reading, ++blockNumber);
        if (endFlag) return errorCount == 0;
        first = row;
        blockBegin_ = i;
      }
      reading = row;
      continues = false;
    }
    const CCell* below = sheet_.FindCell(column, row + 1);
    if (below != nullptr && roles::IsVertical(below->kind)) continues = true;
  }
  blockEnd_ = sheet_.CellCount();
  CloseBlock(first, reading, ++blockNumber);
  if (endFlag) return errorCount == 0;
  if (counterState_ > 0) {
    SetHeldBlockError(kErrNoCounterReset, outputColumn_, first);
    blocks.push_back(heldBlock_);
    currentBlock.Clear();
    counterState_ = 0;
    ++errorCount;
  }
  return errorCount == 0;
}

// Whether the cell list is strictly in row, then column order (a document keeps it so).
bool CLadderCompiler::ListIsOrdered() const {
  const CCell* previous = nullptr;
  for (int i = 0; i < sheet_.CellCount(); ++i) {
    const CCell* cell = sheet_.CellAt(i);
    if (cell == nullptr) return false;
    if (previous && std::pair(cell->row, cell->column) <= std::pair(previous->row, previous->column)) return false;
    previous = cell;
  }
  return true;
}

bool CLadderCompiler::CompileBlock(int firstRow, int lastRow) {
  slots_.fill(CellPos{});
  depth_ = 0;
  pendingSplit_ = {};
  nesting_ = 0;
  currentBlock.errorId = 0;
  currentBlock.comments.clear();
  return WalkPath(1, outputColumn_, firstRow, lastRow);
}

void CLadderCompiler::LoadGrid(int firstRow, int lastRow) {
  gridFirstRow_ = firstRow;
  gridRows_ = std::max(lastRow - firstRow + 1, 0);
  gridWidth_ = outputColumn_ + 1;  // the walk looks one column right of a vertical
  grid_.assign(static_cast<size_t>(gridRows_) * static_cast<size_t>(gridWidth_), nullptr);
  auto keep = [&](const CCell* x) {
    if (!x || x->row < firstRow || x->row > lastRow || x->column < 1 || x->column > gridWidth_) return;
    grid_[static_cast<size_t>(x->row - firstRow) * static_cast<size_t>(gridWidth_) + static_cast<size_t>(x->column - 1)] = x;
  };
  if (listOrdered_) {
    for (int i = blockBegin_; i < blockEnd_; ++i) keep(sheet_.CellAt(i));
    return;
  }
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = 1; c <= gridWidth_; ++c) keep(sheet_.FindCell(c, r));
}

const CCell* CLadderCompiler::Cell(int column, int row) const {
  if (row >= gridFirstRow_ && row - gridFirstRow_ < gridRows_ && column >= 1 && column <= gridWidth_)
    return grid_[static_cast<size_t>(row - gridFirstRow_) * static_cast<size_t>(gridWidth_) + static_cast<size_t>(column - 1)];
  return sheet_.FindCell(column, row);
}

void CLadderCompiler::CloseBlock(int firstRow, int lastRow, int blockNumber) {
  currentDrawn_.clear();
  unplacedEdge_.reset();
  LoadGrid(firstRow, lastRow);
  bool ok = CompileBlock(firstRow, lastRow);
  if (ok) ConvertBlock();
  // A block whose walk went on past a recorded error (a stray reset box) is left out
  // of the program; it counts as an error so that the compile does not report success.
  if (ok && currentBlock.errorId == 0) ok = CheckBlockLogic(firstRow, lastRow);
  // An edge that not even the drawing gives a condition of its own is the fault.
  if (!ok && unplacedEdge_) SetBlockError(kErrEdgeHere, unplacedEdge_->column, unplacedEdge_->row);
  if (!ok || currentBlock.errorId != 0) ++errorCount;
  switch (counterState_) {
    case 1:
      heldBlock_ = std::move(currentBlock);
      heldBlock_.firstRow = firstRow - 1;
      heldBlock_.lastRow = lastRow - 1;
      heldDrawn_ = std::move(currentDrawn_);
      currentBlock.Clear();
      heldBlockNumber_ = blockNumber;
      counterState_ = 2;
      break;
    case 3:
      counterState_ = 0;
      currentBlock.firstRow = firstRow - 1;
      currentBlock.lastRow = lastRow - 1;
      FinishCounterPair(blockNumber);
      currentBlock.Clear();
      break;
    default:
      currentBlock.firstRow = firstRow - 1;
      currentBlock.lastRow = lastRow - 1;
      blocks.push_back(std::move(currentBlock));
      currentBlock.Clear();
      break;
  }
}

// A counter and its reset rung become one block. When they cannot be joined, both are
// listed with an error instead of vanishing from the listing.
void CLadderCompiler::FinishCounterPair(int blockNumber) {
  const bool endsInCounter = !heldBlock_.mnemonics.empty() && heldBlock_.mnemonics.back().code == kCnt;
  if (blockNumber == heldBlockNumber_ + 1 && MergeCounter()) {
    if (heldBlock_.errorId == 0 && currentBlock.errorId == 0 && !CheckMergedCounter()) {
      SetHeldBlockError(kErrBadConnection, counterPos_.column, counterPos_.row);
      ++errorCount;
    }
    blocks.push_back(heldBlock_);
    return;
  }
  if (heldBlock_.errorId == 0) {
    SetHeldBlockError(endsInCounter ? kErrNoCounterReset : kErrBadConnection, counterPos_.column, counterPos_.row);
    ++errorCount;
  }
  // A reset box without its counter is not a program of its own: were it kept, an END
  // further down would write a lone RESET into the .seq file.
  if (currentBlock.errorId == 0) {
    CellPos at{outputColumn_, currentBlock.firstRow + 1};
    for (size_t i = 0; i < currentBlock.mnemonics.size() && i < currentBlock.sources.size(); ++i)
      if (currentBlock.mnemonics[i].code == kReset) at = currentBlock.sources[i];
    SetBlockError(kErrNotHere, at.column, at.row);
    ++errorCount;
  }
  blocks.push_back(heldBlock_);
  blocks.push_back(currentBlock);
}

}  // namespace tavo
