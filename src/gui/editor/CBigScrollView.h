#pragma once
// A scroll area whose scroll bars count whole cells, not pixels, with a zoom of its own.
// The scroll position is the sheet column and row at the top-left corner; a scroll
// repaints the whole client area instead of moving pixels. Everything a derived view
// draws is in sheet units (app/SheetGeometry.h): the zoom only scales the painter, so
// the cell a point hits is the same at every zoom.
#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>

#include "app/SheetGeometry.h"

namespace tavo::gui {

class CBigScrollView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kZoomMin = 50;
  static constexpr int kZoomMax = 200;
  static constexpr int kZoomStep = 10;

  explicit CBigScrollView(QWidget* parent = nullptr);

  // --- scroll sizes and position, in cells ---
  // A page of 0 or less becomes a tenth of the total, a line of 0 or less a tenth of
  // the page; a bar whose page is not smaller than its total is hidden and stays at 0.
  void SetCellScrollSizes(int totalColumns, int totalRows, QSize page, QSize line);
  const CellScrollSizes& ScrollSizes() const { return sizes_; }
  int FirstColumn() const;
  int FirstRow() const;
  // Each clamps to the bar's range; a hidden bar does not move.
  void ScrollToColumn(int column);
  void ScrollToRow(int row);
  void ScrollColumns(int by) { ScrollToColumn(FirstColumn() + by); }
  void ScrollRows(int by) { ScrollToRow(FirstRow() + by); }
  void ScrollToLeftEnd() { ScrollToColumn(0); }
  void ScrollToRightEnd() { ScrollToColumn(sizes_.columns.total); }
  void ScrollPageUp() { ScrollRows(-sizes_.rows.page); }
  void ScrollPageDown() { ScrollRows(sizes_.rows.page); }

  // --- zoom: 50 % to 200 %; at 100 % one sheet unit is one device-independent pixel ---
  int ZoomPercent() const { return zoom_; }
  void SetZoomPercent(int percent);

  // --- geometry of the client area ---
  // The cells the client area shows now, at the current zoom.
  VisibleCells Visible() const;
  // The sheet cell under a point of the viewport, or (-1, -1).
  SheetCell CellAt(QPoint viewportPoint) const;
  // A visible cell's rectangle in viewport pixels (rounded outwards); empty otherwise.
  QRect CellRectOnViewport(int column, int row) const;
  // The cells a page spans in the client area as it is now (at least 1 each way),
  // whatever the scroll position.
  QSize ClientPage() const;

 signals:
  void zoomChanged(int percent);

 protected:
  // Draws the sheet in sheet units; `dirty` is the part to repaint, in sheet units.
  virtual void OnDraw(QPainter& painter, const QRect& dirty) = 0;
  // Recompute the scroll sizes: the client area or the zoom changed.
  virtual void RecomputeScrollSizes() = 0;
  QColor BackgroundColour() const { return background_; }

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void ApplyScrollBars();
  // The client area in sheet units: a partly covered unit counts.
  QSize ClientInUnits() const;

  CellScrollSizes sizes_;
  int zoom_ = 100;
  QColor background_;
};

}  // namespace tavo::gui
