#pragma once
// The run command of a ladder window and the monitor it turns the window into: the
// program starts (after the compile question when it is not up to date) and stops,
// the watch list of the visible cells is read every 500 ms, contacts that are on are
// drawn in the ON colour and register operands show their values. Closing the window
// stops the run.
#include <QObject>
#include <QTimer>
#include <functional>

#include "app/RunControl.h"
#include "app/WatchList.h"
#include "runtime/ScanThread.h"

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class CRivo5View;
class CommandMap;
class UiServices;

class RunMonitor final : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // Compiles the project for the run (compile origin 2); the compiled state tells.
    std::function<void()> compile;
    // Brings the window to the top after that compile.
    std::function<void()> raise;
    // What the scan thread may reach (shared block, sounds, the user-interface thread).
    std::function<RunServices()> services;
  };

  RunMonitor(CRivo5Doc& doc, UiServices& ui, CRivo5View& view, RunningProject& record, Hooks hooks);
  ~RunMonitor() override;

  // 32856 (ticked while running) and 32895 (ticked in hexadecimal).
  void Register(CommandMap& commands);
  void ToggleRun();
  // Starts the program; with `ask`, a program that is not up to date asks to compile
  // first. False when it did not start.
  bool Start(bool ask);
  void Stop();
  // A refresh: the watch list anew from the visible cells, read, and the sheet redrawn.
  void Tick();
  bool Running() const;
  const WatchList& Watch() const { return watch_; }
  bool Hexadecimal() const { return hexadecimal_; }
  // The cycle statistics as the status bar shows them while the program runs.
  QString StatisticsText() const;

 signals:
  // After every tick and at start and stop: empty when stopped.
  void statisticsChanged(const QString& text);

 private:
  void ShowOnStates(bool on);

  CRivo5Doc& doc_;
  UiServices& ui_;
  CRivo5View& view_;
  RunningProject& record_;
  Hooks hooks_;
  WatchList watch_;
  QTimer timer_;
  bool hexadecimal_ = false;
};

}  // namespace tavo::gui
