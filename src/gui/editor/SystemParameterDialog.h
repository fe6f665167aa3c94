#pragma once
// The system parameter dialog (188): how many units the machine has, how many axes
// each unit has (32 at most in all) and each axis's one- or two-letter name. Counts
// change only by their up-down steps, which refuse what would break the limits.
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <array>
#include <functional>

#include "runtime/SystemParameters.h"

namespace tavo::gui {

class UiServices;

// An up-down control whose steps a rule may refuse, one step at a time.
class StepSpin final : public QSpinBox {
  Q_OBJECT

 public:
  // `step(from, by)`: true when the step is taken (the rule has done its part).
  StepSpin(std::function<bool(int, int)> step, QWidget* parent);
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<bool(int, int)> step_;
};

// An axis name: letters only, shown in upper case, at most two; the first from A to E
// or U to Z, and no name the unit already shows.
class AxisNameEdit final : public QLineEdit {
  Q_OBJECT

 public:
  AxisNameEdit(std::function<bool(const QString&)> taken, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<bool(const QString&)> taken_;
};

class SystemParameterDialog final : public QDialog {
  Q_OBJECT

 public:
  SystemParameterDialog(SystemParameters& parameters, UiServices& ui, QWidget* parent = nullptr);
  int TotalAxes() const { return total_; }
  void accept() override;

 private:
  bool StepUnits(int from, int by);
  bool StepAxes(int unit, int from, int by);
  void UseUnit(int unit, bool used);

  SystemParameters& parameters_;
  UiServices& ui_;
  StepSpin* unitSpin_ = nullptr;
  std::array<StepSpin*, SystemParameters::kUnits> axisSpins_{};
  std::array<std::array<AxisNameEdit*, SystemParameters::kAxesPerUnit>, SystemParameters::kUnits> names_{};
  int total_ = 0;
};

void RunSystemParameterDialog(SystemParameters& parameters, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
