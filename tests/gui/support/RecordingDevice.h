/*
 * Records what a QPainter draws instead of rasterising it. RecordingDevice hands the painter its
 * own RecordingEngine, which stores each line and text item after mapping it through the painter's
 * latest transform, and drops pixmaps, paths and polygons. The device reports the size,
 * millimetres and resolutions of another paint device, so fonts and page layout come out as they
 * would on that device. Tests paint, then read `texts` and `lines` or call Find.
 */
#pragma once
// A paint device that records the texts and lines drawn on it, in device pixels, with
// the metrics of another device (a printer), so that a page is laid out as on paper.
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <climits>
#include <vector>

namespace tavo::gui {

class RecordingEngine final : public QPaintEngine {
 public:
  struct Text {
    QPointF at;  // the baseline's start
    QString text;
    qreal width;  // before the transform
  };
  std::vector<Text> texts;
  std::vector<QLineF> lines;

  RecordingEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // The painter reports its transform only when it changes, so the engine keeps the last one and
  // applies it to every later point. Without this, anything drawn under a translated or scaled
  // painter would be recorded in logical coordinates.
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  using QPaintEngine::drawLines;
  void drawLines(const QLineF* l, int count) override {
    // Each line is stored already mapped, so `lines` holds device pixels.
    for (int i = 0; i < count; ++i) lines.push_back(transform_.map(l[i]));
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // Only the baseline start is mapped; the width stays as the item reports it.
    texts.push_back({transform_.map(p), item.text(), item.width()});
  }
  Type type() const override { return User; }

  // The returned pointer points into `texts`, so drawing more text may reallocate the vector and
  // leave it dangling.
  const Text* Find(const QString& text) const {
    for (const Text& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

 private:
  QTransform transform_;
};

class RecordingDevice final : public QPaintDevice {
 public:
  // Only a reference to `like` is kept, so that device must outlive this one.
  explicit RecordingDevice(const QPaintDevice& like) : like_(like) {}
  RecordingEngine engine;
  // paintEngine is const, but the painter needs a mutable engine. The engine is a member, so its
  // records live exactly as long as the device.
  QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return like_.width();
      case PdmHeight: return like_.height();
      case PdmWidthMM: return like_.widthMM();
      case PdmHeightMM: return like_.heightMM();
      case PdmDpiX: return like_.logicalDpiX();
      case PdmDpiY: return like_.logicalDpiY();
      case PdmPhysicalDpiX: return like_.physicalDpiX();
      case PdmPhysicalDpiY: return like_.physicalDpiY();
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      // A ratio of 1 makes painter coordinates equal device pixels, whatever ratio `like` has.
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(m);
    }
  }

 private:
  const QPaintDevice& like_;
};

}  // namespace tavo::gui
