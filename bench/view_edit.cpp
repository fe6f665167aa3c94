// One edit made through the ladder view, with its repaint, on a 10,000-row ladder: a
// horizontal connection placed at the cursor near the top and near the end of the
// sheet, and an Insert key that shifts a full row. Each should take well under 10 ms.
#include <benchmark/benchmark.h>

#include "GuiBenchMain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/UiServices.h"
#include "editor/CRivo5View.h"
#include "editor/CellPainter.h"
#include "editor/LadderCommands.h"
#include "model/CRivo5Doc.h"
#include "model/CellKindTable.h"

namespace {

using namespace tavo;

constexpr int kRows = 10000;

// Answers nothing: the benchmarked commands open no dialog.
class SilentUi final : public gui::UiServices {
 public:
  void Show(int, const MessageArgs&, PromptIcon) override {}
  PromptAnswer Ask(int, const MessageArgs&, PromptButtons, PromptIcon) override { return PromptAnswer::Yes; }
  int Exec(QDialog&) override { return 0; }
  QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  bool PrintDialog(QPrinter&, QWidget*, int) override { return false; }
  bool PageSetup(QPrinter&, QWidget*) override { return false; }
  void PrintPreview(QPrinter&, QWidget*, const std::function<void(QPrinter*)>&) override {}
};

void FillLadder(CRivo5Doc& doc) {
  doc.ladderColumnCount = 12;
  char name[8];
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= 6; ++column) {
      std::snprintf(name, sizeof name, "M%03X", (row * 7 + column) & 0xFFF);
      doc.WriteCell(column % 2 ? kContactA : kContactB, column, row, name, "", 0, "", "", "", true);
    }
    std::snprintf(name, sizeof name, "L%03X", row & 0xFFF);
    doc.WriteCell(kOutCoil, 12, row, name, "", 0, "", "", "");
  }
  doc.RecomputeGridSize();
}

struct Bench {
  CRivo5Doc doc;
  SilentUi ui;
  gui::CRivo5View view{doc};
  gui::LadderCommands commands{doc, ui, view};
  Bench() {
    FillLadder(doc);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void PlaceAndRepaint(benchmark::State& state) {
  Bench& b = Shared();
  const int row = static_cast<int>(state.range(0));
  b.view.SetCursor(8, row);
  b.view.ScrollToRow(row - 1);
  for (auto _ : state) {
    b.commands.PlaceElement(32834);  // a horizontal connection at the cursor, cursor one right
    b.view.viewport()->repaint();
    state.PauseTiming();
    b.commands.Undo();
    b.view.SetCursor(8, row);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(PlaceAndRepaint)->Arg(2)->Arg(9990)->Unit(benchmark::kMillisecond);

void InsertKeyAndRepaint(benchmark::State& state) {
  Bench& b = Shared();
  const int row = static_cast<int>(state.range(0));
  for (auto _ : state) {
    b.view.SetCursor(7, row);
    b.commands.InsertKey();
    b.view.viewport()->repaint();
    state.PauseTiming();
    b.commands.Undo();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(InsertKeyAndRepaint)->Arg(2)->Arg(9990)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
