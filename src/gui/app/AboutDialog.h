#pragma once
// The about box: the program's icon, its name and version.
#include <QDialog>
#include <QIcon>

namespace tavo::gui {

class UiServices;

class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

// The icon of the program: the application's window icon when one is set, otherwise
// the bundled one.
QIcon ApplicationIcon();

// Command 57664: shows the about box through ui.Exec until OK.
void RunAboutDialog(UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
