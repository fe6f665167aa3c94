/*
 * Implements cell-based scrolling and zoom on top of QAbstractScrollArea. The scroll bar values
 * are the first visible column and row; SetCellScrollSizes builds both axes and ApplyScrollBars
 * copies them onto the bars. Ctrl with +, = or -, or Ctrl with the wheel, changes the zoom through
 * SetZoomPercent, which has the derived view recompute its scroll sizes and then repaints.
 * Painting scales the painter and turns the dirty rectangle into sheet units before calling
 * OnDraw; hit tests turn pixels back into units.
 */
#include "editor/CBigScrollView.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace tavo::gui {
namespace {

// Units to pixels, where roundUp adds 99 so a partial pixel counts: 15 units at 150 % are 2250 /
// 100 = 22 rounded down, 2349 / 100 = 23 rounded up.
int ToPixels(int units, int zoom, bool roundUp) { return (units * zoom + (roundUp ? 99 : 0)) / 100; }
int ToUnitsDown(int pixels, int zoom) { return pixels * 100 / zoom; }
// Pixels to units, rounded up: 101 pixels at 150 % give 10249 / 150 = 68, against 67 from
// ToUnitsDown.
int ToUnitsUp(int pixels, int zoom) { return (pixels * 100 + zoom - 1) / zoom; }

}  // namespace

CBigScrollView::CBigScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
  background_ = palette().color(QPalette::Base);
}

void CBigScrollView::SetCellScrollSizes(int totalColumns, int totalRows, QSize page, QSize line) {
  sizes_.columns = CellScrollAxis::Make(totalColumns, page.width(), line.width());
  sizes_.rows = CellScrollAxis::Make(totalRows, page.height(), line.height());
  ApplyScrollBars();
}

void CBigScrollView::ApplyScrollBars() {
  for (auto [bar, axis] : {std::pair{horizontalScrollBar(), sizes_.columns}, std::pair{verticalScrollBar(), sizes_.rows}}) {
    // A range of 0 hides the bar (Qt::ScrollBarAsNeeded).
    bar->setRange(0, axis.Shown() ? axis.total - axis.page : 0);
    bar->setPageStep(std::max(axis.page, 1));
    bar->setSingleStep(std::max(axis.line, 1));
  }
}

int CBigScrollView::FirstColumn() const { return horizontalScrollBar()->value(); }
int CBigScrollView::FirstRow() const { return verticalScrollBar()->value(); }

void CBigScrollView::ScrollToColumn(int column) { horizontalScrollBar()->setValue(sizes_.columns.Clamp(column)); }
void CBigScrollView::ScrollToRow(int row) { verticalScrollBar()->setValue(sizes_.rows.Clamp(row)); }

void CBigScrollView::SetZoomPercent(int percent) {
  // Clamped first, so Ctrl and + at 200 % stays at 200; an unchanged zoom then returns without
  // recomputing or emitting zoomChanged.
  const int zoom = std::clamp(percent, kZoomMin, kZoomMax);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  RecomputeScrollSizes();
  viewport()->update();
  emit zoomChanged(zoom_);
}

QSize CBigScrollView::ClientInUnits() const {
  return {ToUnitsUp(viewport()->width(), zoom_), ToUnitsUp(viewport()->height(), zoom_)};
}

VisibleCells CBigScrollView::Visible() const {
  const QSize client = ClientInUnits();
  return GetVisibleCells(FirstColumn(), FirstRow(), client.width(), client.height(), sizes_.columns.total,
                         sizes_.rows.total);
}

QSize CBigScrollView::ClientPage() const {
  const QSize client = ClientInUnits();
  // Counting from cell 0,0 with unbounded totals measures how many cells the client area holds,
  // whatever the scroll position or the sheet's size.
  const VisibleCells span = GetVisibleCells(0, 0, client.width(), client.height(), INT_MAX, INT_MAX);
  // At least 1 each way, so a window smaller than one cell still pages by one.
  return {std::max(span.lastColumn - span.firstColumn, 1), std::max(span.lastRow - span.firstRow, 1)};
}

SheetCell CBigScrollView::CellAt(QPoint p) const {
  // A pixel belongs to the unit its centre lies on, so a point drawn on a cell hits
  // that cell at any zoom.
  const auto unscale = [this](int v) { return (2 * v + 1) * 100 / (2 * zoom_); };
  // A negative coordinate lies outside the sheet and gives the default cell.
  if (p.x() < 0 || p.y() < 0) return {};
  return HitTestCell(Visible(), unscale(p.x()), unscale(p.y()));
}

QRect CBigScrollView::CellRectOnViewport(int column, int row) const {
  const SheetRect r = GetCellRect(Visible(), column, row);
  if (r.Empty()) return {};
  const int left = ToPixels(r.left, zoom_, false);
  const int top = ToPixels(r.top, zoom_, false);
  // The right and bottom edges are rounded up and then stepped back one pixel, because QRect's
  // bottom-right corner is inclusive.
  return QRect(QPoint(left, top), QPoint(ToPixels(r.right, zoom_, true) - 1, ToPixels(r.bottom, zoom_, true) - 1));
}

void CBigScrollView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  painter.fillRect(area, background_);
  // The background is filled before scaling, so it covers the device rectangle exactly.
  painter.scale(zoom_ / 100.0, zoom_ / 100.0);
  // The dirty rectangle grows outward to whole units. Right and bottom add 1 first because QRect's
  // right() and bottom() are inclusive.
  const QRect dirty(QPoint(ToUnitsDown(area.left(), zoom_), ToUnitsDown(area.top(), zoom_)),
                    QPoint(ToUnitsUp(area.right() + 1, zoom_), ToUnitsUp(area.bottom() + 1, zoom_)));
  OnDraw(painter, dirty);
}

void CBigScrollView::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal:  // the plus key of a keyboard without a keypad, unshifted
        SetZoomPercent(zoom_ + kZoomStep);
        return;
      case Qt::Key_Minus:
        SetZoomPercent(zoom_ - kZoomStep);
        return;
      default: break;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CBigScrollView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  const int delta = event->angleDelta().y();
  // Only the sign of the delta counts, so each wheel event moves one zoom step.
  if (delta != 0) SetZoomPercent(zoom_ + (delta > 0 ? kZoomStep : -kZoomStep));
  // Accepted so that the same event does not also scroll.
  event->accept();
}

void CBigScrollView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Called after the base class has handled the resize, so the recomputed scroll sizes use the new
  // viewport size.
  RecomputeScrollSizes();
}

void CBigScrollView::scrollContentsBy(int, int) {
  // The sheet is redrawn, not moved by pixels: rows and columns are whole cells.
  viewport()->update();
}

}  // namespace tavo::gui
