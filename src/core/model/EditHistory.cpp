#include "model/EditHistory.h"

#include <utility>

namespace tavo {

void EditHistory::EndStep() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (open_.empty()) return;
  KeepOnlySheetExchange(open_);
  undo_.push_back(std::move(open_));
  open_.clear();
  redo_.clear();
  while (undo_.size() > kMaxSteps) undo_.pop_front();
}

bool EditHistory::Apply(SheetChange change) {
  if (!ApplyChange(sheet_, change)) return false;
  Keep(std::move(change));
  return true;
}

void EditHistory::Keep(SheetChange inverse) {
  BeginStep();
  open_.push_back(std::move(inverse));
  EndStep();
}

bool EditHistory::Undo() {
  if (!CanUndo()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  for (auto it = step.rbegin(); it != step.rend(); ++it) ApplyChange(sheet_, *it);
  redo_.push_back(std::move(step));
  return true;
}

bool EditHistory::Redo() {
  if (!CanRedo()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  for (auto& change : step) ApplyChange(sheet_, change);
  undo_.push_back(std::move(step));
  return true;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
  open_.clear();
}

// A step that exchanged the whole sheet (a rebuild) needs nothing but the sheet from
// before it: whenever the step is undone, the sheet is the one it left. The changes
// before the exchange are taken back on the held sheet, those after it are dropped,
// so that a rebuild never keeps the new cells twice.
void EditHistory::KeepOnlySheetExchange(Step& step) {
  size_t k = step.size();
  while (k > 0 && !std::holds_alternative<SheetExchange>(step[k - 1])) --k;
  if (k == 0) return;
  HeldSheet& held = *std::get<SheetExchange>(step[k - 1]).held;
  for (size_t j = k - 1; j > 0; --j) ApplyChange(Sheet{held.cells, held.comments}, step[j - 1]);
  SheetChange exchange = std::move(step[k - 1]);
  step.clear();
  step.push_back(std::move(exchange));
}

size_t EditHistory::StepBytes(const Step& step) {
  size_t n = sizeof(Step) + (step.capacity() - step.size()) * sizeof(SheetChange);
  for (const auto& change : step) n += ChangeBytes(change);
  return n;
}

size_t EditHistory::ApproximateBytes() const {
  size_t n = sizeof(*this) + StepBytes(open_);
  for (const auto& step : undo_) n += StepBytes(step);
  for (const auto& step : redo_) n += StepBytes(step);
  return n;
}

}  // namespace tavo
