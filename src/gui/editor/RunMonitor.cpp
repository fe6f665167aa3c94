/*
 * Runs a ladder window's program and monitors it. ToggleRun starts or stops the run; Start may
 * first ask to compile, then builds the watch list from the visible cells and starts the project
 * run through the shared running-project record. While running, a timer calls Tick every
 * kRefreshMs to rebuild and read the watch list, repaint the view and emit the statistics text.
 * During the run the view reads ON states and value texts from watch_ through callbacks that
 * ShowOnStates sets, and Stop clears them again. The destructor stops a run, or else signals the
 * scan thread to stop.
 */
#include "editor/RunMonitor.h"

#include "app/CommandCatalogue.h"
#include "app/CommandMap.h"
#include "app/UiServices.h"
#include "editor/CRivo5View.h"
#include "model/CRivo5Doc.h"

namespace tavo::gui {
namespace {

constexpr int kRefreshMs = 500;
constexpr int kMsgCompileFirst = 23309;
constexpr int kMsgOtherProgramRuns = 23312;
constexpr int kHexadecimalCommand = 32895;
constexpr int kMsgRunStatistics = 913;

}  // namespace

RunMonitor::RunMonitor(CRivo5Doc& doc, UiServices& ui, CRivo5View& view, RunningProject& record, Hooks hooks)
    : doc_(doc), ui_(ui), view_(view), record_(record), hooks_(std::move(hooks)) {
  // The timer is only set up here; Start starts it after a successful run start, and Stop stops
  // it.
  timer_.setInterval(kRefreshMs);
  connect(&timer_, &QTimer::timeout, this, &RunMonitor::Tick);
}

RunMonitor::~RunMonitor() {
  // Closing the window always signals the stop, running or not.
  if (Running()) {
    StopProjectRun(doc_, record_);
  } else {
    doc_.scanThread.SignalStop();
  }
}

void RunMonitor::Register(CommandMap& commands) {
  commands.On(cmd::kRun, [this] { ToggleRun(); }, {}, [this] { return Running(); });
  // Toggling the number base refreshes at once while running, so the values are reformatted
  // without waiting for the next tick.
  commands.On(kHexadecimalCommand, [this] {
    hexadecimal_ = !hexadecimal_;
    if (Running()) Tick();
  }, {}, [this] { return hexadecimal_; });
}

bool RunMonitor::Running() const { return doc_.running != 0; }

// When the record names a running project at another path, the command neither starts nor stops
// anything and only shows the message.
void RunMonitor::ToggleRun() {
  if (record_.IsOther(doc_.pathName)) {
    ui_.Show(kMsgOtherProgramRuns, {}, PromptIcon::None);
    return;
  }
  if (Running()) {
    Stop();
  } else {
    Start(true);
  }
}

bool RunMonitor::Start(bool ask) {
  // Cancel gives up, No runs the program as it is, and Yes compiles through the hook and gives up
  // if the document is still not compiled afterwards.
  if (ask && doc_.compiledState != CompiledState::Compiled) {
    const PromptAnswer answer = ui_.Ask(kMsgCompileFirst, {}, PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    if (answer == PromptAnswer::Yes) {
      if (hooks_.compile) hooks_.compile();
      if (doc_.compiledState != CompiledState::Compiled) return false;
      if (hooks_.raise) hooks_.raise();
    }
  }
  // The list is built before the run starts so that ShowOnStates has entries to answer from right
  // after the start.
  BuildWatchList(watch_, doc_, view_.Visible());
  // Without a services hook the run gets a default-constructed RunServices.
  if (StartProjectRun(doc_, record_, hooks_.services ? hooks_.services() : RunServices{}, ui_) != RunStart::Started) {
    return false;
  }
  timer_.start();
  ShowOnStates(true);
  return true;
}

void RunMonitor::Stop() {
  StopProjectRun(doc_, record_);
  timer_.stop();
  ShowOnStates(false);
}

void RunMonitor::Tick() {
  // The list is rebuilt on every tick because scrolling changes which cells are visible.
  BuildWatchList(watch_, doc_, view_.Visible());
  watch_.Refresh(doc_.compiledProgram, hexadecimal_);
  view_.OnUpdate(UpdateHint::Repaint);
  emit statisticsChanged(StatisticsText());
}

void RunMonitor::ShowOnStates(bool on) {
  if (on) {
    // These callbacks capture this and read watch_, so they are only installed while the run is
    // shown and are reset to empty on stop.
    view_.SetOnState([this](const std::string& name) { return watch_.StateOf(name) != 0; });
    view_.SetValueSource([this](const std::string& name) { return watch_.TextOf(name); });
  } else {
    view_.SetOnState({});
    view_.SetValueSource({});
  }
  view_.OnUpdate(UpdateHint::Repaint);
  emit statisticsChanged(StatisticsText());
}

QString RunMonitor::StatisticsText() const {
  // Returns an empty text when stopped, which is what the signal carries at stop. Otherwise six
  // values are filled in, in this order: scan count, mean period with two decimals, then the
  // 99th-percentile lateness, the maximum lateness and the mean scan time, all three rounded to
  // whole numbers, and the overrun count.
  if (!Running()) return {};
  const CycleStatistics s = doc_.scanThread.Statistics();
  // For example, fixed(20.456, 2) gives "20.46" and fixed(37.6, 0) gives "38".
  const auto fixed = [](double v, int decimals) { return QString::number(v, 'f', decimals).toStdString(); };
  return MessageString(kMsgRunStatistics, {std::to_string(s.scans), fixed(s.periodMeanMs, 2), fixed(s.latenessP99Us, 0),
                                           fixed(s.latenessMaxUs, 0), fixed(s.scanTimeMeanUs, 0),
                                           std::to_string(s.overruns)});
}

}  // namespace tavo::gui
