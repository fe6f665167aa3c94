#pragma once
// The main of a benchmark that draws: an offscreen Qt application with the program's
// fonts, then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "editor/CellPainter.h"

inline int RunGuiBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAVO_NO_SHUTDOWN", "1", 0);
  QApplication app(argc, argv);
  tavo::gui::InstallFontSubstitutes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
