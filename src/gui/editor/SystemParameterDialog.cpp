/*
 * Edits a SystemParameters block only through widgets. StepSpin controls ask StepUnits or StepAxes
 * before each step, and these keep the running total_ within kAxes and open or close name fields.
 * AxisNameEdit fields filter each typed character. The constructor loads the block into the
 * widgets, and nothing is written back until accept checks the names, so Cancel or a refused OK
 * leaves the block as it was. Axis names travel as one flat list, unit 0's names first, in both
 * directions.
 */
#include "editor/SystemParameterDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "editor/DialogFields.h"

namespace tavo::gui {
namespace {

constexpr int kMsgAxisNameMissing = 41482;
constexpr int kMsgAxisNameTwice = 41483;
constexpr int kFirstNameId = 1053;

// Accepts ASCII letters of either case and the characters from U+FF66 to U+FF9F.
bool IsNameLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= 0xFF66 && u <= 0xFF9F);
}

// Receives the upper-cased character, so only capitals are tested here.
bool FirstLetterAllowed(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('E')) || (c >= QLatin1Char('U') && c <= QLatin1Char('Z')); }

}  // namespace

StepSpin::StepSpin(std::function<bool(int, int)> step, QWidget* parent) : QSpinBox(parent), step_(std::move(step)) {
  setRange(0, 8);
  // Typing into the box is off, so the value moves only through stepBy and setValue; setValue does
  // not ask the rule, which is how the dialog loads its opening values.
  lineEdit()->setReadOnly(true);
  setAlignment(Qt::AlignCenter);
}

// Takes the steps one at a time and asks the rule before each, with the value still at from. The
// first refusal ends the loop and keeps the steps already taken: a step of 3 from 5 whose second
// step is refused ends at 6.
void StepSpin::stepBy(int steps) {
  const int by = steps > 0 ? 1 : -1;
  for (int i = 0; i != steps; i += by) {
    const int from = value();
    if (!step_(from, by)) return;
    setValue(from + by);
  }
}

AxisNameEdit::AxisNameEdit(std::function<bool(const QString&)> taken, QWidget* parent)
    : QLineEdit(parent), taken_(std::move(taken)) {
  setMaxLength(2);
  setAlignment(Qt::AlignCenter);
  setFixedWidth(32);
}

void AxisNameEdit::keyPressEvent(QKeyEvent* event) {
  // Backspace, events without text and non-printing characters go to QLineEdit unfiltered, so
  // editing and cursor keys keep working.
  if (event->key() == Qt::Key_Backspace || event->text().isEmpty() || !event->text().at(0).isPrint()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar typed = event->text().at(0);
  // Shown in upper case, as typed in either case.
  const QChar c = typed.toUpper();
  // Refused when the character is not a name letter, when two are already there, when it would
  // start a name without being A to E or U to Z, or when the text with it appended is a two-letter
  // name another field of the unit shows. The field's own single letter never equals a two-letter
  // candidate, so it never blocks itself.
  const bool refused = !IsNameLetter(typed) || text().size() >= 2 || (text().isEmpty() && !FirstLetterAllowed(c)) ||
                       (!text().isEmpty() && taken_(text() + c));
  if (refused) {
    QApplication::beep();
    return;
  }
  insert(QString(c));
}

SystemParameterDialog::SystemParameterDialog(SystemParameters& parameters, UiServices& ui, QWidget* parent)
    : QDialog(parent), parameters_(parameters), ui_(ui) {
  setWindowTitle(QStringLiteral("ｼｽﾃﾑﾊﾟﾗﾒｰﾀ設定"));
  auto* layout = new QVBoxLayout(this);
  auto* unitBox = new QGroupBox(QStringLiteral("ユニット数"), this);
  auto* unitRow = new QHBoxLayout(unitBox);
  unitSpin_ = new StepSpin([this](int from, int by) { return StepUnits(from, by); }, unitBox);
  unitSpin_->setObjectName(QStringLiteral("1017"));
  unitRow->addWidget(unitSpin_);
  unitRow->addStretch(1);
  layout->addWidget(unitBox);
  auto* axesBox = new QGroupBox(QStringLiteral("ユニット内軸数"), this);
  auto* axesRow = new QHBoxLayout(axesBox);
  auto* namesBox = new QGroupBox(QStringLiteral("軸名称"), this);
  auto* grid = new QGridLayout(namesBox);
  for (int u = 0; u < SystemParameters::kUnits; ++u) {
    axisSpins_[u] = new StepSpin([this, u](int from, int by) { return StepAxes(u, from, by); }, axesBox);
    axisSpins_[u]->setObjectName(QString::number(1018 + u));
    axesRow->addWidget(axisSpins_[u]);
    grid->addWidget(new QLabel(QString::number(u + 1), namesBox), u, 0);
    for (int a = 0; a < SystemParameters::kAxesPerUnit; ++a) {
      // Checks every field of the unit, disabled ones included, by its current text.
      auto taken = [this, u](const QString& candidate) {
        for (AxisNameEdit* other : names_[u]) {
          if (other->text() == candidate) return true;
        }
        return false;
      };
      names_[u][a] = new AxisNameEdit(taken, namesBox);
      // Fields are numbered row by row from kFirstNameId, so unit 0, axis 0 is 1053.
      names_[u][a]->setObjectName(QString::number(kFirstNameId + u * SystemParameters::kAxesPerUnit + a));
      grid->addWidget(names_[u][a], u, a + 1);
    }
  }
  layout->addWidget(axesBox);
  layout->addWidget(namesBox);
  AddOkCancel(*this, *layout);

  // Opening: the block's values, the units in use with their first names.
  for (int count : parameters_.axesPerUnit) total_ += count;
  // total_ starts as the sum of every entry of axesPerUnit; this setValue does not go through
  // StepUnits.
  unitSpin_->setValue(parameters_.unitCount);
  // next walks the flat name list in unit order: with counts 2 and 3, unit 0 takes names 0 and 1
  // and unit 1 takes names 2 to 4, the same order accept writes them back in.
  size_t next = 0;
  for (int u = 0; u < SystemParameters::kUnits; ++u) {
    axisSpins_[u]->setValue(0);
    UseUnit(u, false);
    if (u >= parameters_.unitCount) continue;
    axisSpins_[u]->setEnabled(true);
    axisSpins_[u]->setValue(parameters_.axesPerUnit[u]);
    for (int a = 0; a < parameters_.axesPerUnit[u] && a < SystemParameters::kAxesPerUnit; ++a) {
      names_[u][a]->setEnabled(true);
      if (next < parameters_.axisNames.size()) names_[u][a]->setText(QString::fromStdString(parameters_.axisNames[next++]));
    }
  }
}

void SystemParameterDialog::UseUnit(int unit, bool used) {
  axisSpins_[unit]->setEnabled(used);
  // A closed unit's fields are disabled but keep their text, and its spin keeps its count, so
  // reopening the unit brings both back.
  const int open = used ? axisSpins_[unit]->value() : 0;
  for (int a = 0; a < SystemParameters::kAxesPerUnit; ++a) names_[unit][a]->setEnabled(a < open);
}

// from is the present unit count. Going down, index to is the unit that leaves (from 3 to 2, index
// 2) and its axes come off total_. Going up, index to - 1 joins only if its kept count fits:
// total_ 30 plus a count of 4 is refused under a kAxes of 32.
bool SystemParameterDialog::StepUnits(int from, int by) {
  const int to = from + by;
  if (to < 1 || to > SystemParameters::kUnits) return false;
  if (by < 0) {
    total_ -= axisSpins_[to]->value();  // unit to + 1 leaves
    UseUnit(to, false);
    return true;
  }
  const int unit = to - 1;
  if (axisSpins_[unit]->value() + total_ > SystemParameters::kAxes) return false;
  total_ += axisSpins_[unit]->value();
  UseUnit(unit, true);
  return true;
}

bool SystemParameterDialog::StepAxes(int unit, int from, int by) {
  const int to = from + by;
  if (to < 0 || to > SystemParameters::kAxesPerUnit || total_ + by > SystemParameters::kAxes) return false;
  total_ += by;
  // Keeps the first value name fields open: stepping down from 3 closes field 2, and stepping up
  // from 3 opens field 3.
  if (by < 0) {
    names_[unit][from - 1]->setEnabled(false);
  } else {
    names_[unit][from]->setEnabled(true);
  }
  return true;
}

void SystemParameterDialog::accept() {
  const int units = unitSpin_->value();
  std::array<std::int32_t, SystemParameters::kUnits> counts{};
  std::vector<std::string> names;
  for (int u = 0; u < SystemParameters::kUnits; ++u) {
    // Disabled spins belong to units not in use, and they count as 0 whatever they show.
    counts[u] = axisSpins_[u]->isEnabled() ? axisSpins_[u]->value() : 0;
  }
  // Every open name must be filled, and one-letter names must differ within a unit; two-letter
  // repeats were already refused while typing. The first failure reports on that field and keeps
  // the dialog open, leaving the block untouched.
  for (int u = 0; u < units; ++u) {
    std::vector<QString> taken;
    for (int a = 0; a < counts[u]; ++a) {
      AxisNameEdit* field = names_[u][a];
      const QString text = field->text();
      if (text.isEmpty()) {
        RefuseOk(ui_, {true, kMsgAxisNameMissing, {}, 0}, field);
        return;
      }
      if (text.size() == 1 && std::find(taken.begin(), taken.end(), text) != taken.end()) {
        RefuseOk(ui_, {true, kMsgAxisNameTwice, {}, 0}, field);
        return;
      }
      if (text.size() == 1) taken.push_back(text);
      names.push_back(text.toStdString());
    }
  }
  parameters_.unitCount = units;
  parameters_.axesPerUnit = counts;
  parameters_.axisNames = {};
  // Copies until either list ends, in the same flat order the constructor reads.
  for (size_t i = 0; i < names.size() && i < parameters_.axisNames.size(); ++i) parameters_.axisNames[i] = names[i];
  QDialog::accept();
}

void RunSystemParameterDialog(SystemParameters& parameters, UiServices& ui, QWidget* parent) {
  // The result is not returned; the block changes only through accept.
  SystemParameterDialog dialog(parameters, ui, parent);
  ui.Exec(dialog);
}

}  // namespace tavo::gui
