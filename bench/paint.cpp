// Painting a full-HD view of the ladder sheet into an image, at the top of a dense
// 10,000-row, 16-column ladder and near its end. Every cell kind, names, two-line
// comments and a line comment on every row. A paint should take well under 10 ms, and
// the end of the sheet should cost what the top costs: cells are found through the
// document's index, never by walking the list.
#include <benchmark/benchmark.h>

#include "GuiBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SheetGeometry.h"
#include "editor/CellPainter.h"
#include "editor/SheetPainter.h"
#include "model/CRivo5Doc.h"
#include "text/Sjis.h"

namespace {

using namespace tavo;

constexpr int kColumns = 16;
constexpr int kRows = 10000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::string Reg(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03X", prefix, static_cast<unsigned>(n) & 0xFFFu);
  return buf;
}

// Every position holds a cell; the kinds run through 2..27 so that every symbol and
// every text layout is drawn on each screen.
void FillDense(CRivo5Doc* d) {
  d->ladderColumnCount = kColumns;
  const std::string comment = Utf8ToSjis("起動ボタン押下で運転開始");  // 24 bytes: two lines
  int n = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column, ++n) {
      const int kind = kFirstCellKind + n % (kLastCellKind - kFirstCellKind + 1);
      if (kind == kFunctionBox)
        d->WriteCell(kind, column, row, "ADD", "", 3, Reg("G", n), "100", Reg("G", n + 1), true);
      else
        d->WriteCell(kind, column, row, Reg("M", n), comment, 0, "", "", "", true);
    }
    d->SetLineComment(row, Utf8ToSjis("コンベア１の起動と停止、非常停止つき。ランプ表示と計数"));
  }
  d->RecomputeGridSize();
}

CRivo5Doc& DenseLadder() {
  static CRivo5Doc doc;
  static const bool filled = (FillDense(&doc), true);
  (void)filled;
  return doc;
}

void PaintAt(benchmark::State& state) {
  CRivo5Doc& doc = DenseLadder();
  const int firstRow = static_cast<int>(state.range(0));
  gui::SheetViewState view;
  view.cursorColumn = 3;
  view.cursorRow = firstRow + 2;
  const gui::SheetPalette palette;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const VisibleCells visible = GetVisibleCells(0, firstRow, kWidth, kHeight, doc.gridWidth + 3, doc.gridHeight);
  int cells = 0;
  for (int r = visible.firstRow; r <= visible.lastRow && r < doc.gridHeight; ++r)
    cells += std::min(visible.lastColumn, doc.gridWidth + 1) - visible.firstColumn + 1;
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), palette.background);
    gui::DrawSheet(painter, doc, view, palette, visible, false);
  }
  state.counters["cells"] = cells;
  state.counters["per_cell"] =
      benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
// Row 0: the top; 9,983: the last full screen (rows 9,983..9,999); 9,990: the last
// ten rows only.
BENCHMARK(PaintAt)->Arg(0)->Arg(9983)->Arg(9990)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
