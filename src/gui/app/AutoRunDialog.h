#pragma once
// The auto-run settings dialog: the two start-up flags of the settings file.
#include <QDialog>
#include <string>

#include "app/TavoSettings.h"

class QCheckBox;

namespace tavo::gui {

class UiServices;

class AutoRunDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AutoRunDialog(const TavoSettings& settings, QWidget* parent = nullptr);

  bool AutoRun() const;
  bool MinimiseAtStart() const;

 private:
  QCheckBox* autoRun_ = nullptr;
  QCheckBox* minimise_ = nullptr;
};

// Command 32912: shows the dialog through ui.Exec. OK stores both flags in `settings`
// and writes the settings file anew at `settingsPath`; when that fails, 23004 is shown
// and the flags stay as chosen. Cancel changes nothing.
void RunAutoRunDialog(TavoSettings& settings, const std::string& settingsPath, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
