#include "editor/CRivo5View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "editor/CursorMove.h"

namespace tavo::gui {
namespace {

constexpr int kZoomMin = 50;
constexpr int kZoomMax = 200;
constexpr int kZoomStep = 10;

}  // namespace

CRivo5View::CRivo5View(CRivo5Doc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
  setFocusPolicy(Qt::StrongFocus);
  const QPalette system = palette();
  palette_.text = system.color(QPalette::WindowText);
  palette_.background = system.color(QPalette::Base);
  palette_.highlight = system.color(QPalette::Highlight);
  palette_.highlightText = system.color(QPalette::HighlightedText);
  doc_.AddObserver(this);
  UpdateScrollBars();
}

CRivo5View::~CRivo5View() { doc_.RemoveObserver(this); }

void CRivo5View::SetZoomPercent(int percent) {
  const int zoom = std::clamp(percent, kZoomMin, kZoomMax);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  UpdateScrollBars();
  viewport()->update();
}

VisibleCells CRivo5View::Visible() const {
  // The client area in sheet units: a partly shown cell counts, as at 100 %.
  const int width = (viewport()->width() * 100 + zoom_ - 1) / zoom_;
  const int height = (viewport()->height() * 100 + zoom_ - 1) / zoom_;
  return GetVisibleCells(horizontalScrollBar()->value(), verticalScrollBar()->value(), width, height, TotalColumns(),
                         TotalRows());
}

SheetCell CRivo5View::CellAt(QPoint p) const {
  // A pixel belongs to the cell its centre lies on when painting scales the sheet up,
  // so a point on a cell hits that cell at any zoom.
  const auto unscale = [this](int v) { return (2 * v + 1) * 100 / (2 * zoom_); };
  return HitTestCell(Visible(), unscale(p.x()), unscale(p.y()));
}

void CRivo5View::UpdateScrollBars() {
  const CellScrollSizes sizes = SheetScrollSizes(TotalColumns(), TotalRows(), Visible());
  for (auto [bar, axis] : {std::pair{horizontalScrollBar(), sizes.columns}, std::pair{verticalScrollBar(), sizes.rows}}) {
    bar->setRange(0, axis.Shown() ? axis.total - axis.page : 0);
    bar->setPageStep(axis.page);
    bar->setSingleStep(axis.line);
  }
}

void CRivo5View::OnUpdate(UpdateHint hint) {
  if (hint == UpdateHint::Full) UpdateScrollBars();
  viewport()->update();
}

void CRivo5View::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette_.background);
  painter.scale(zoom_ / 100.0, zoom_ / 100.0);
  DrawSheet(painter, doc_, view_, palette_, Visible(), false);
}

void CRivo5View::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
    SetZoomPercent(zoom_ + kZoomStep);
    return;
  }
  if (ctrl && event->key() == Qt::Key_Minus) {
    SetZoomPercent(zoom_ - kZoomStep);
    return;
  }
  CursorKey key;
  switch (event->key()) {
    case Qt::Key_Left: key = CursorKey::Left; break;
    case Qt::Key_Right: key = CursorKey::Right; break;
    case Qt::Key_Up: key = CursorKey::Up; break;
    case Qt::Key_Down: key = CursorKey::Down; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  const CursorPlace from{view_.cursorColumn, view_.cursorRow, horizontalScrollBar()->value(),
                         verticalScrollBar()->value()};
  const CursorMove move = MoveCursor(key, event->modifiers() & Qt::ShiftModifier, from, Visible(),
                                     SheetScrollSizes(TotalColumns(), TotalRows(), Visible()), doc_.gridWidth,
                                     doc_.gridHeight);
  if (!move.moved) return;
  view_.cursorColumn = move.place.column;
  view_.cursorRow = move.place.row;
  horizontalScrollBar()->setValue(move.place.scrollColumn);
  verticalScrollBar()->setValue(move.place.scrollRow);
  viewport()->update();
}

void CRivo5View::mousePressEvent(QMouseEvent* event) {
  const SheetCell cell = CellAt(event->position().toPoint());
  if (cell.column < 1 || cell.column > doc_.gridWidth) return;
  view_.cursorColumn = cell.column;
  view_.cursorRow = cell.row + 1;
  view_.anchorColumn = view_.anchorRow = 0;
  viewport()->update();
}

void CRivo5View::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  SetZoomPercent(zoom_ + (event->angleDelta().y() > 0 ? kZoomStep : -kZoomStep));
  event->accept();
}

void CRivo5View::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CRivo5View::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tavo::gui
