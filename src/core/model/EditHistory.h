#pragma once
// The undo and redo lists of one document. A step is the list of changes one user
// action made to the sheet (cells and line comments); each change keeps only what the
// sheet no longer holds, so a step costs what it changed, never a copy of the sheet.
// Steps nest: changes made while a step is open join it, and only the outermost end
// closes it. A change made with no step open forms a step of its own.
#include <cstddef>
#include <deque>
#include <vector>

#include "model/SheetChange.h"

namespace tavo {

class EditHistory {
 public:
  static constexpr size_t kMaxSteps = 1000;

  explicit EditHistory(Sheet sheet) : sheet_(sheet) {}

  void BeginStep() { ++depth_; }
  // Closes the step when it is the outermost one; a step that changed nothing is
  // dropped, any other one goes on the undo list and empties the redo list.
  void EndStep();
  bool StepOpen() const { return depth_ > 0; }

  // Applies `change` to the sheet and keeps its inverse in the open step (or in a
  // step of its own). False when it changed nothing; nothing is then kept.
  bool Apply(SheetChange change);
  // Keeps the inverse of a change already made to the sheet, as Apply would.
  void Keep(SheetChange inverse);

  // Takes back the last step, or makes the last step taken back again. False when
  // there is none, or while a step is open.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return depth_ == 0 && !undo_.empty(); }
  bool CanRedo() const { return depth_ == 0 && !redo_.empty(); }
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }

  // Forgets every step, also the changes of an open one (the sheet was replaced).
  void Clear();

  // The bytes the history keeps alive: its records, and the cells and texts in them.
  size_t ApproximateBytes() const;

 private:
  using Step = std::vector<SheetChange>;

  static void KeepOnlySheetExchange(Step& step);
  static size_t StepBytes(const Step& step);

  Sheet sheet_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  Step open_;
  int depth_ = 0;
};

}  // namespace tavo
