#pragma once
// A ladder view for command tests: it keeps the cursor and anchor, and records what the
// commands asked of it (moves, scrolls, repaints) instead of drawing.
#include <QStringList>

#include "editor/LadderCommands.h"

namespace tavo::gui {

struct FakeViewPort final : LadderViewPort {
  SheetViewState state;
  VisibleCells visible{0, 0, 13, 9};
  QStringList moves;
  int scrolledRow = -100;  // what was asked, before a view clamps it
  int scrolledColumn = -100;
  int repaints = 0;

  const SheetViewState& State() override { return state; }
  void SetCursorColumn(int column) override { state.cursorColumn = column; }
  void SetCursor(int column, int row) override {
    state.cursorColumn = column;
    state.cursorRow = row;
  }
  void SetAnchor(int column, int row) override {
    state.anchorColumn = column;
    state.anchorRow = row;
  }
  void ScrollToColumn(int column) override { scrolledColumn = column; }
  void ScrollToRow(int row) override { scrolledRow = row; }
  VisibleCells Visible() const override { return visible; }
  void PressRight() override {
    moves << "right";
    ++state.cursorColumn;
  }
  void PressDown() override {
    moves << "down";
    ++state.cursorRow;
  }
  void ScrollToRightEnd() override { moves << "end"; }
  void Repaint(UpdateHint) override { ++repaints; }
  QWidget* Widget() override { return nullptr; }
};

}  // namespace tavo::gui
