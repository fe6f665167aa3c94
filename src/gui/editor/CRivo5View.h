#pragma once
// The ladder view: the project's sheet with the cursor and the selection moved by the
// keys and the mouse, the chosen ON colour, and the two status texts of the view.
// Scrolling by cells and the zoom come from CBigScrollView; painting, the mouse and
// printing share one geometry (app/SheetGeometry.h) in sheet units.
#include <QColor>
#include <QString>

#include <functional>
#include <string>
#include <utility>

#include "app/CommandCatalogue.h"
#include "app/SheetGeometry.h"
#include "editor/CBigScrollView.h"
#include "editor/CursorMove.h"
#include "editor/LadderCommands.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {

// The texts of the ladder view's status panes (kPaneEditState, kPaneRowColumn).
inline constexpr int kMsgEditable = 920;    // "編集可能"
inline constexpr int kMsgNotEditable = 921;  // "編集不可"

// The ON colour commands and their colours.
inline constexpr int kOnColourFirst = 32896;  // black
inline constexpr int kOnColourLast = 32902;   // cyan
inline constexpr int kOnColourDefault = 32897;  // red

class CRivo5View : public CBigScrollView, public IDocumentObserver, public LadderViewPort {
  Q_OBJECT

 public:
  explicit CRivo5View(CRivo5Doc& doc, QWidget* parent = nullptr);
  ~CRivo5View() override;

  CRivo5Doc& Document() { return doc_; }
  const SheetViewState& ViewState() const { return view_; }
  // The cursor (document column and row) and the selection's other corner ((0, 0):
  // none), as the editing commands set them; follow with an update hint.
  void SetCursor(int column, int row) override;
  void SetAnchor(int column, int row) override;
  // The cursor moved as by a key (Shift held or not), scrolling and repainting as the
  // key does; false when the key changes nothing.
  bool MoveCursorKey(CursorKey key, bool shift);
  // While the program runs: whether a register name is on (empty: nothing is on).
  void SetOnState(std::function<bool(const std::string&)> isOn) { view_.isOn = std::move(isOn); }
  // While the program runs: the value text of a register operand (none: no values).
  void SetValueSource(std::function<const std::string*(const std::string&)> valueOf) {
    view_.valueOf = std::move(valueOf);
  }

  // The ON colour as its command id 32896..32902; other ids are ignored.
  int OnColour() const { return onColourId_; }
  void SetOnColour(int id);
  // The colour of an ON colour command; an invalid QColor for any other id.
  static QColor OnColourOf(int id);

  // The texts of panes 39143 (the sheet row and the column of the cursor) and 39144
  // (whether the ladder can be edited now).
  QString RowColumnText() const;
  QString EditStateText() const;

  void OnUpdate(UpdateHint hint) override;

  // What the editing commands ask of the view.
  const SheetViewState& State() override { return view_; }
  void SetCursorColumn(int column) override { SetCursor(column, view_.cursorRow); }
  void PressRight() override { MoveCursorKey(CursorKey::Right, false); }
  void PressDown() override { MoveCursorKey(CursorKey::Down, false); }
  void ScrollToRightEnd() override { CBigScrollView::ScrollToRightEnd(); }
  void ScrollToColumn(int sheetColumn) override { CBigScrollView::ScrollToColumn(sheetColumn); }
  void ScrollToRow(int sheetRow) override { CBigScrollView::ScrollToRow(sheetRow); }
  VisibleCells Visible() const override { return CBigScrollView::Visible(); }
  void Repaint(UpdateHint hint) override { OnUpdate(hint); }
  QWidget* Widget() override { return this; }

 signals:
  // Whenever the cursor moves or the running state is shown anew, with both texts.
  void statusChanged(const QString& editState, const QString& rowColumn);
  // A double click or Enter on the sheet: edit the cell at the cursor.
  void editCellRequested();
  // The Insert and Delete keys on the sheet.
  void insertRequested();
  void deleteRequested();

 protected:
  void OnDraw(QPainter& painter, const QRect& dirty) override;
  void RecomputeScrollSizes() override;

  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool IsLadderCell(const SheetCell& cell) const;
  // A left press on a ladder cell: cursor and anchor there, dragging from it.
  bool PressAt(QPoint viewportPoint);
  // Moves the cursor one cell toward a point outside the ladder cells while dragging.
  void StepTowards(QPoint viewportPoint);
  void InvalidateCell(int column, int documentRow);
  void EmitStatusIfChanged();
  // PK00..PKFF: 1 while the key of that virtual-key code is down.
  void MirrorKey(const QKeyEvent& event, bool down);

  CRivo5Doc& doc_;
  SheetViewState view_;
  SheetPalette palette_;
  int onColourId_ = kOnColourDefault;
  // The cursor and the anchor as the last paint drew them.
  int drawnCursorColumn_ = 1;
  int drawnCursorRow_ = 1;
  int drawnAnchorColumn_ = 0;
  int drawnAnchorRow_ = 0;
  bool dragging_ = false;
  QString shownEditState_;
  QString shownRowColumn_;
};

}  // namespace tavo::gui
