#pragma once
// The project information dialog: the two settings a project got at its creation,
// which cannot be changed afterwards.
#include <QDialog>

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

class ProjectInfoDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit ProjectInfoDialog(const CRivo5Doc& doc, QWidget* parent = nullptr);
};

// Command 32884: shows the dialog for `doc` through ui.Exec until OK.
void RunProjectInfoDialog(const CRivo5Doc& doc, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
