/*
 * Implements the document's lookups, grid sizing, edit history calls and view notification on top
 * of the private Impl, which holds the cell list, line comments, history, definition tables and
 * observer list. After undo, redo or a comment change, the code recomputes the grid size, marks
 * the document modified and notifies the views, in that order. Undo and Redo first require
 * IsRunIdle, so the sheet is not restored while the scan thread uses the program.
 */
#include "model/CRivo5Doc.h"

#include <algorithm>

#include "model/DocumentImpl.h"
#include "platform/ApplicationFolder.h"

namespace tavo {

namespace {

constexpr std::int32_t kMaxGridWidth = 16;
constexpr std::int32_t kMaxGridHeight = 10000;

}  // namespace

CRivo5Doc::CRivo5Doc() : definitionFolder(ApplicationFolder()), impl_(std::make_unique<Impl>()) {}

CRivo5Doc::~CRivo5Doc() = default;

std::string CRivo5Doc::GetTitle() const {
  // With no path yet the title is projectName; otherwise it is the part after the last '/', so
  // "/a/b/p.prj" gives "p.prj".
  if (pathName.empty()) return projectName;
  auto slash = pathName.rfind('/');
  return slash == std::string::npos ? pathName : pathName.substr(slash + 1);
}

int CRivo5Doc::GetCellCount() const { return static_cast<int>(impl_->cells.Count()); }

const CCell* CRivo5Doc::GetCellAt(int index) const {
  // Any index outside 0 to count minus 1 gives null, so FindCell returns null whenever
  // FindCellIndex yields no position in the list.
  if (index < 0 || static_cast<size_t>(index) >= impl_->cells.Count()) return nullptr;
  return impl_->cells.At(static_cast<size_t>(index));
}

CCell* CRivo5Doc::GetCellAt(int index) {
  // The non-const overload reuses the const lookup; the cast is sound because this object is not
  // const.
  return const_cast<CCell*>(static_cast<const CRivo5Doc*>(this)->GetCellAt(index));
}

const CCell* CRivo5Doc::FindCell(int column, int row) const { return GetCellAt(FindCellIndex(column, row)); }

CCell* CRivo5Doc::FindCell(int column, int row) { return GetCellAt(FindCellIndex(column, row)); }

int CRivo5Doc::FindCellIndex(int column, int row) const {
  return static_cast<int>(impl_->cells.Find(column, row));
}

int CRivo5Doc::GetLastRow() const {
  const auto& all = impl_->cells.All();
  // The list is ordered by row, then column, so the last cell holds the largest row; an empty
  // sheet gives 0.
  return all.empty() ? 0 : all.back()->row;
}

const std::vector<std::unique_ptr<CLineCom>>& CRivo5Doc::LineComments() const {
  return impl_->lineComments.All();
}

const CLineCom* CRivo5Doc::FindLineComment(int row) const { return impl_->lineComments.Find(row); }

CLineCom* CRivo5Doc::FindLineComment(int row) { return impl_->lineComments.Find(row); }

bool CRivo5Doc::IsRunIdle() { return scanThread.PollState() == RunState::Stopped; }

void CRivo5Doc::SetModified(int flag) {
  changed = flag;
  // Any change makes a compiled program stale; states other than Compiled are kept.
  if (compiledState == CompiledState::Compiled) compiledState = CompiledState::OutOfDate;
}

void CRivo5Doc::RecomputeGridSize() {
  maxUsedColumn = impl_->cells.MaxColumn();
  maxUsedRow = impl_->cells.MaxRow();
  // The width is at least ladderColumnCount and at most 16: a used column of 20 with 12 ladder
  // columns gives 16. The height is bounded the same way by rowLimit and 10000.
  gridWidth = std::min(maxUsedColumn < ladderColumnCount ? ladderColumnCount : maxUsedColumn, kMaxGridWidth);
  gridHeight = std::min(maxUsedRow < rowLimit ? rowLimit : maxUsedRow, kMaxGridHeight);
}

bool CRivo5Doc::ApplyCommentToCells(const CCmtStr& entry) {
  bool changed = false;
  {
    // All comment changes form one undo step, which closes at the end of this block, before
    // SetModified and the repaint.
    EditStep step(*this);
    for (size_t i = 0; i < impl_->cells.Count(); ++i) {
      const CCell& cell = *impl_->cells.At(i);
      // Cells with another name, and cells that already carry the comment, are skipped and record
      // nothing.
      if (cell.name != entry.name || cell.comment == entry.comment) continue;
      // The exchange names the cell's position and holds a copy of the cell with the new comment,
      // which the history applies.
      CellsExchange change{{{cell.column, cell.row}}, {}};
      change.held.push_back(std::make_unique<CCell>(cell));
      change.held.back()->SetComment(entry.comment);
      // Apply comes first in the expression, so it still runs for every cell after changed has
      // become true.
      changed = impl_->history.Apply(std::move(change)) || changed;
    }
  }
  SetModified(1);
  UpdateAllViews(UpdateHint::Repaint);
  return changed;
}

void CRivo5Doc::BeginStep() { impl_->history.BeginStep(); }
void CRivo5Doc::EndStep() { impl_->history.EndStep(); }
bool CRivo5Doc::CanUndo() const { return impl_->history.CanUndo(); }
bool CRivo5Doc::CanRedo() const { return impl_->history.CanRedo(); }
const EditHistory& CRivo5Doc::History() const { return impl_->history; }

bool CRivo5Doc::Undo() {
  if (!IsRunIdle() || !impl_->history.Undo()) return false;
  RecomputeGridSize();
  SetModified(1);
  UpdateAllViews(UpdateHint::Full);
  return true;
}

bool CRivo5Doc::Redo() {
  if (!IsRunIdle() || !impl_->history.Redo()) return false;
  RecomputeGridSize();
  SetModified(1);
  UpdateAllViews(UpdateHint::Full);
  return true;
}

CRegisterTable& CRivo5Doc::RegisterTable() { return *impl_->registers; }
const CRegisterTable& CRivo5Doc::RegisterTable() const { return *impl_->registers; }
CInstructionTable& CRivo5Doc::InstructionTable() { return *impl_->instructions; }
const CInstructionTable& CRivo5Doc::InstructionTable() const { return *impl_->instructions; }
CCmt& CRivo5Doc::Comments() { return *impl_->comments; }
const CCmt& CRivo5Doc::Comments() const { return *impl_->comments; }

void CRivo5Doc::AddObserver(IDocumentObserver* observer) {
  // Null and already registered observers are ignored, so each observer gets at most one update
  // per call.
  if (observer && std::find(impl_->observers.begin(), impl_->observers.end(), observer) == impl_->observers.end())
    impl_->observers.push_back(observer);
}

void CRivo5Doc::RemoveObserver(IDocumentObserver* observer) { std::erase(impl_->observers, observer); }

void CRivo5Doc::UpdateAllViews(UpdateHint hint) {
  // A copy: a view may register or unregister while it updates.
  auto observers = impl_->observers;
  for (IDocumentObserver* o : observers)
    if (std::find(impl_->observers.begin(), impl_->observers.end(), o) != impl_->observers.end()) o->OnUpdate(hint);
}

}  // namespace tavo
