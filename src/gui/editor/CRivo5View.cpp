/*
 * Implements the ladder view widget. It keeps the cursor and the selection anchor in view_, turns
 * key presses, shortcut overrides and left-button drags into cursor moves, and repaints only what
 * changed. Cursor keys go through MoveCursor; the view then scrolls and calls doc_.UpdateAllViews,
 * which comes back through OnUpdate to choose what to invalidate. OnDraw hands the painting to
 * DrawSheet and records the cursor and anchor it drew, so the next OnUpdate can compare against
 * them. Key presses and releases are also mirrored into the PK registers of the compiled program's
 * memory, and status texts are emitted only when they differ from the last pair sent.
 */
#include "editor/CRivo5View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

#include "editor/VirtualKeys.h"
#include "runtime/RegisterMap.h"
#include "text/Messages.h"

namespace tavo::gui {
namespace {

// The ON colours, by command id from 32896 on.
constexpr std::array<QRgb, 7> kOnColours = {
    qRgb(0x00, 0x00, 0x00),  // black
    qRgb(0xFF, 0x00, 0x00),  // red
    qRgb(0x00, 0xFF, 0x00),  // green
    qRgb(0xFF, 0xFF, 0x00),  // yellow
    qRgb(0x00, 0x00, 0xFF),  // blue
    qRgb(0xFF, 0x00, 0xFF),  // magenta
    qRgb(0x00, 0xFF, 0xFF),  // cyan
};

QString Message(int id, const MessageArgs& args = {}) { return QString::fromStdString(FormatMessage(id, args)); }

}  // namespace

// The view registers itself as a document observer here, and the destructor removes it again. The
// scroll sizes are set once from the grid size; after that they change only for update hints that
// are not handled more narrowly.
CRivo5View::CRivo5View(CRivo5Doc& doc, QWidget* parent) : CBigScrollView(parent), doc_(doc) {
  setFocusPolicy(Qt::StrongFocus);
  const QPalette system = palette();
  palette_.text = system.color(QPalette::WindowText);
  palette_.background = BackgroundColour();
  palette_.highlight = system.color(QPalette::Highlight);
  palette_.highlightText = system.color(QPalette::HighlightedText);
  palette_.on = OnColourOf(onColourId_);
  doc_.AddObserver(this);
  RecomputeScrollSizes();
}

CRivo5View::~CRivo5View() { doc_.RemoveObserver(this); }

QColor CRivo5View::OnColourOf(int id) {
  // Ids outside kOnColourFirst..kOnColourLast give a default QColor, which is invalid. For
  // example, id 32899 maps to index 3 of kOnColours, which is yellow.
  if (id < kOnColourFirst || id > kOnColourLast) return {};
  return QColor(kOnColours[static_cast<size_t>(id - kOnColourFirst)]);
}

void CRivo5View::SetOnColour(int id) {
  const QColor colour = OnColourOf(id);
  // An unknown id leaves the current colour and id untouched and repaints nothing.
  if (!colour.isValid()) return;
  onColourId_ = id;
  palette_.on = colour;
  viewport()->update();
}

// This only stores the position. Nothing repaints until an update hint follows, as MoveCursorKey
// and PressAt send through UpdateAllViews.
void CRivo5View::SetCursor(int column, int row) {
  view_.cursorColumn = column;
  view_.cursorRow = row;
}

void CRivo5View::SetAnchor(int column, int row) {
  view_.anchorColumn = column;
  view_.anchorRow = row;
}

QString CRivo5View::RowColumnText() const {
  // The row shown is the sheet row, which is the document row less one, so document row 5 shows as
  // 4. The column is shown as stored.
  return Message(kPaneRowColumn, {std::int64_t{view_.cursorRow - 1}, std::int64_t{view_.cursorColumn}});
}

// Only running == 1 reads as not editable; any other value reads as editable.
QString CRivo5View::EditStateText() const { return Message(doc_.running == 1 ? kMsgNotEditable : kMsgEditable); }

void CRivo5View::EmitStatusIfChanged() {
  const QString editState = EditStateText();
  const QString rowColumn = RowColumnText();
  // Comparing against the last emitted pair means repeated paints and updates emit statusChanged
  // only when a text actually changed.
  if (editState == shownEditState_ && rowColumn == shownRowColumn_) return;
  shownEditState_ = editState;
  shownRowColumn_ = rowColumn;
  emit statusChanged(editState, rowColumn);
}

void CRivo5View::RecomputeScrollSizes() {
  // One column more than the sheet has: the right end then leaves room for the line
  // comments, which run on past the right column.
  SetCellScrollSizes(doc_.gridWidth + 3, doc_.gridHeight, ClientPage(), QSize(1, 1));
}

void CRivo5View::InvalidateCell(int column, int documentRow) {
  // Document rows start at 1 and sheet rows at 0, hence the minus one. An empty rectangle means
  // the cell is off screen, and nothing is invalidated.
  const QRect r = CellRectOnViewport(column, documentRow - 1);
  if (!r.isEmpty()) viewport()->update(r);
}

void CRivo5View::OnUpdate(UpdateHint hint) {
  switch (hint) {
    case UpdateHint::Cursor:
      // A changed anchor means the selection grew, shrank or vanished, so the whole viewport
      // repaints. While a selection is held, a cursor move also reshapes the selected block. Only
      // a plain cursor move repaints just the old and new cursor cells.
      if (view_.anchorColumn != drawnAnchorColumn_ || view_.anchorRow != drawnAnchorRow_) {
        viewport()->update();
      } else if (view_.cursorColumn == drawnCursorColumn_ && view_.cursorRow == drawnCursorRow_) {
        // nothing moved since the last paint
      } else if (view_.HasSelection()) {
        viewport()->update();
      } else {
        InvalidateCell(drawnCursorColumn_, drawnCursorRow_);
        InvalidateCell(view_.cursorColumn, view_.cursorRow);
      }
      break;
    case UpdateHint::CursorCell:
      // The cell above draws the down-line of an up-line below it.
      InvalidateCell(view_.cursorColumn, view_.cursorRow);
      InvalidateCell(view_.cursorColumn, view_.cursorRow - 1);
      break;
    case UpdateHint::Repaint: viewport()->update(); break;
    // Any other hint may change the grid size, so the scroll range is recomputed as well.
    default:
      viewport()->update();
      RecomputeScrollSizes();
      break;
  }
  // This runs for every hint, so the row and column pane follows each cursor change.
  EmitStatusIfChanged();
}

void CRivo5View::OnDraw(QPainter& painter, const QRect& dirty) {
  DrawSheet(painter, doc_, view_, palette_, Visible(), false, dirty);
  // Recording what was drawn lets OnUpdate find the old cursor cell to clear. It is recorded even
  // when only part of the viewport was dirty.
  drawnCursorColumn_ = view_.cursorColumn;
  drawnCursorRow_ = view_.cursorRow;
  drawnAnchorColumn_ = view_.anchorColumn;
  drawnAnchorRow_ = view_.anchorRow;
}

void CRivo5View::paintEvent(QPaintEvent* event) {
  CBigScrollView::paintEvent(event);
  // The running state shows with the next paint (the monitor repaints while it runs).
  EmitStatusIfChanged();
}

void CRivo5View::MirrorKey(const QKeyEvent& event, bool down) {
  // Keys without a virtual-key code (negative) are not mirrored. Otherwise the register at the PK
  // family's first address plus the code gets 1 on press and 0 on release; code 0x41 writes first
  // address + 65.
  const int code = VirtualKeyCode(event);
  if (code < 0) return;
  doc_.compiledProgram.memory.Set(Family(RegisterFamily::PK).firstAddress + static_cast<std::uint32_t>(code),
                                  down ? 1 : 0);
}

bool CRivo5View::event(QEvent* event) {
  // A key that is a shortcut (the function keys, Ctrl+C ...) never arrives as a key
  // press: its register is set when the shortcut is looked up.
  if (event->type() == QEvent::ShortcutOverride) MirrorKey(*static_cast<QKeyEvent*>(event), true);
  return CBigScrollView::event(event);
}

void CRivo5View::keyReleaseEvent(QKeyEvent* event) {
  MirrorKey(*event, false);
  CBigScrollView::keyReleaseEvent(event);
}

void CRivo5View::keyPressEvent(QKeyEvent* event) {
  // The key is mirrored before any early return, so Enter, Insert, Delete and keys passed to the
  // base class are recorded too.
  MirrorKey(*event, true);
  CursorKey key;
  switch (event->key()) {
    case Qt::Key_Left: key = CursorKey::Left; break;
    case Qt::Key_Right: key = CursorKey::Right; break;
    case Qt::Key_Up: key = CursorKey::Up; break;
    case Qt::Key_Down: key = CursorKey::Down; break;
    case Qt::Key_Home: key = CursorKey::Home; break;
    case Qt::Key_End: key = CursorKey::End; break;
    case Qt::Key_PageUp: key = CursorKey::PageUp; break;
    case Qt::Key_PageDown: key = CursorKey::PageDown; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit editCellRequested(); return;
    case Qt::Key_Insert:
      // Insert and Delete pressed with any modifier are swallowed without a request.
      if (event->modifiers() == Qt::NoModifier) emit insertRequested();
      return;
    case Qt::Key_Delete:
      if (event->modifiers() == Qt::NoModifier) emit deleteRequested();
      return;
    default: CBigScrollView::keyPressEvent(event); return;
  }
  // Only the eight cursor keys reach this point; Shift extends the selection.
  MoveCursorKey(key, event->modifiers() & Qt::ShiftModifier);
}

bool CRivo5View::MoveCursorKey(CursorKey key, bool shift) {
  // Without Shift the selection is dropped. With Shift the anchor is set only when a selection
  // starts, so later Shift moves keep its first corner.
  if (!shift) {
    SetAnchor(0, 0);
  } else if (!view_.HasSelection()) {
    SetAnchor(view_.cursorColumn, view_.cursorRow);
  }
  const CursorPlace from{view_.cursorColumn, view_.cursorRow, FirstColumn(), FirstRow()};
  const CursorMove move = MoveCursor(key, shift, from, Visible(), ScrollSizes(), doc_.gridWidth, doc_.gridHeight);
  if (!move.moved) return false;
  SetCursor(move.place.column, move.place.row);
  ScrollToColumn(move.place.scrollColumn);
  ScrollToRow(move.place.scrollRow);
  // The Cursor hint reaches this view's OnUpdate, which picks the cells to repaint and emits the
  // status.
  doc_.UpdateAllViews(UpdateHint::Cursor);
  return true;
}

bool CRivo5View::IsLadderCell(const SheetCell& cell) const {
  // Column 0 and the columns past gridWidth, which are scroll room for comments, are not ladder
  // cells. Rows here are 0-based sheet rows.
  return cell.column >= 1 && cell.column <= doc_.gridWidth && cell.row >= 0 && cell.row < doc_.gridHeight;
}

bool CRivo5View::PressAt(QPoint p) {
  const SheetCell cell = CellAt(p);
  if (!IsLadderCell(cell)) return false;
  // Adding one turns the sheet row into a document row. Because cursor and anchor coincide, there
  // is no selection until the drag moves the cursor.
  SetCursor(cell.column, cell.row + 1);
  SetAnchor(cell.column, cell.row + 1);
  // Qt grabs the mouse for the pressed button, so moves outside still arrive here.
  dragging_ = true;
  doc_.UpdateAllViews(UpdateHint::Cursor);
  return true;
}

void CRivo5View::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    CBigScrollView::mousePressEvent(event);
    return;
  }
  PressAt(event->position().toPoint());
}

// Each move outside the viewport steps at most one column and one row, clamped to 1..gridWidth and
// 1..gridHeight, and scrolls only when the new cell leaves the visible range. `visible` is read
// before any scroll, so the checks use the view as it was.
void CRivo5View::StepTowards(QPoint p) {
  const VisibleCells visible = Visible();
  const int columns = doc_.gridWidth;
  const int rows = doc_.gridHeight;
  if (p.x() < 0) {
    if (view_.cursorColumn <= 1) {
      view_.cursorColumn = 1;
      ScrollToLeftEnd();
    } else if (!visible.Holds(--view_.cursorColumn, visible.firstRow)) {
      ScrollColumns(-1);
    }
  } else if (p.x() >= viewport()->width()) {
    if (view_.cursorColumn >= columns) {
      view_.cursorColumn = columns;
      ScrollToRightEnd();
    } else if (!visible.Holds(++view_.cursorColumn, visible.firstRow)) {
      ScrollColumns(1);
    }
  }
  if (p.y() < 0) {
    // Row 1 is the floor. The visibility test uses the sheet row, cursorRow - 1.
    view_.cursorRow = std::max(view_.cursorRow - 1, 1);
    if (!visible.Holds(visible.firstColumn, view_.cursorRow - 1)) ScrollRows(-1);
  } else if (p.y() >= viewport()->height()) {
    view_.cursorRow = std::min(view_.cursorRow + 1, rows);
    if (!visible.Holds(visible.firstColumn, view_.cursorRow - 1)) ScrollRows(1);
  }
}

void CRivo5View::mouseMoveEvent(QMouseEvent* event) {
  // Moves without the left button held, or drags not begun on a ladder cell, go to the base class.
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    CBigScrollView::mouseMoveEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  // Outside the client area a partly shown cell does not count: the cursor steps.
  if (!viewport()->rect().contains(p)) {
    StepTowards(p);
  } else if (const SheetCell cell = CellAt(p); IsLadderCell(cell)) {
    SetCursor(cell.column, cell.row + 1);
  }
  // This is sent on every drag move. If the cursor is where it was last drawn and the anchor is
  // unchanged, OnUpdate repaints nothing.
  doc_.UpdateAllViews(UpdateHint::Cursor);
}

void CRivo5View::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    CBigScrollView::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  // A click without dragging leaves no selection.
  if (view_.anchorColumn == view_.cursorColumn && view_.anchorRow == view_.cursorRow) SetAnchor(0, 0);
}

// Only a left double click that lands on a ladder cell asks for an edit; anywhere else nothing is
// emitted.
void CRivo5View::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    CBigScrollView::mouseDoubleClickEvent(event);
    return;
  }
  // The double click stands in for the second press: it puts the cursor there too.
  if (PressAt(event->position().toPoint())) emit editCellRequested();
}

}  // namespace tavo::gui
