/*
 * Shows the two start-up flags of the settings as check boxes with OK and Cancel. RunAutoRunDialog
 * builds the dialog from the settings, runs it through UiServices and, only on OK, copies the
 * boxes back and writes the settings file. The check boxes are placed in the dialog's layout, so
 * the getters stay usable for the dialog's lifetime.
 */
#include "app/AutoRunDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UiServices.h"

namespace tavo::gui {
namespace {

constexpr int kIdAutoRun = 1238;
constexpr int kIdMinimise = 1239;
constexpr int kIdOk = 1237;
constexpr int kIdCancel = 2;

// Each control gets its numeric id as its object name, so it can be found by that number in text
// form.
QCheckBox* CheckBox(int id, const QString& text, bool checked) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::number(id));
  box->setChecked(checked);
  return box;
}

QPushButton* Button(int id, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::number(id));
  return button;
}

}  // namespace

AutoRunDialog::AutoRunDialog(const TavoSettings& settings, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("プログラム自動実行設定"));
  autoRun_ = CheckBox(kIdAutoRun, QStringLiteral("最後の保存したプログラムを自動実行する"), settings.autoRun);
  minimise_ = CheckBox(kIdMinimise, QStringLiteral("起動時にウィンドウを最小化する"), settings.minimiseAtStart);
  auto* ok = Button(kIdOk, QStringLiteral("OK"));
  auto* cancel = Button(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ"));
  ok->setDefault(true);

  auto* boxes = new QVBoxLayout;
  boxes->addWidget(autoRun_);
  boxes->addWidget(minimise_);
  boxes->addStretch(1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addLayout(boxes, 1);
  top->addSpacing(12);
  top->addLayout(buttons);
  // SetFixedSize makes the dialog exactly as large as its contents and not resizable.
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool AutoRunDialog::AutoRun() const { return autoRun_->isChecked(); }

bool AutoRunDialog::MinimiseAtStart() const { return minimise_->isChecked(); }

void RunAutoRunDialog(TavoSettings& settings, const std::string& settingsPath, UiServices& ui, QWidget* parent) {
  AutoRunDialog dialog(settings, parent);
  // Anything but Accepted, including closing the window, leaves both the settings and the file
  // untouched.
  if (ui.Exec(dialog) != QDialog::Accepted) return;
  settings.autoRun = dialog.AutoRun();
  settings.minimiseAtStart = dialog.MinimiseAtStart();
  // The flags are stored before the write, so they stay changed in memory whatever the write
  // returns.
  if (WriteSettingsFile(settingsPath, settings))
    ui.Show(kMsgSettingsFileMissing, {std::string(kSettingsFileName)}, PromptIcon::Information);
}

}  // namespace tavo::gui
