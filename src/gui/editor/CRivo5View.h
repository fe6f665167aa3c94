#pragma once
// The ladder view: the project's sheet, scrolled by whole cells, with the cursor moved
// by the keys and the mouse, and a zoom of its own. Painting, the mouse and printing
// share one geometry (app/SheetGeometry.h) in sheet units; the zoom only scales them.
#include <QAbstractScrollArea>

#include "app/SheetGeometry.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {

class CRivo5View : public QAbstractScrollArea, public IDocumentObserver {
  Q_OBJECT

 public:
  explicit CRivo5View(CRivo5Doc& doc, QWidget* parent = nullptr);
  ~CRivo5View() override;

  const SheetViewState& ViewState() const { return view_; }
  int ZoomPercent() const { return zoom_; }
  // 50 % to 200 %; 100 % is one sheet unit a device-independent pixel.
  void SetZoomPercent(int percent);
  // The cells the client area shows now.
  VisibleCells Visible() const;
  // The sheet cell under a point of the viewport, or (-1, -1).
  SheetCell CellAt(QPoint viewportPoint) const;

  void OnUpdate(UpdateHint hint) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int TotalColumns() const { return doc_.gridWidth + 2; }
  int TotalRows() const { return doc_.gridHeight; }
  void UpdateScrollBars();

  CRivo5Doc& doc_;
  SheetViewState view_;
  SheetPalette palette_;
  int zoom_ = 100;
};

}  // namespace tavo::gui
