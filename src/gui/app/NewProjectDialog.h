#pragma once
// The new-project dialog: name, ladder columns, mnemonic line width and the comment
// file to start from. OK hands the values to the core, which creates the folder and
// sets up the document; a refused name keeps the dialog open.
#include <QDialog>

#include "model/NewProject.h"

class QComboBox;
class QLineEdit;

namespace tavo {
class CRivo5Doc;
}

namespace tavo::gui {

class UiServices;

class NewProjectDialog final : public QDialog {
  Q_OBJECT

 public:
  NewProjectDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent = nullptr);

  // What the controls hold now.
  NewProjectValues Values() const;
  // What the accepted OK left on disk, for removal when the project fails later.
  const NewProjectTraces& Traces() const { return traces_; }

  void accept() override;

 private:
  void Browse();

  CRivo5Doc& doc_;
  UiServices& ui_;
  NewProjectTraces traces_;
  QLineEdit* name_ = nullptr;
  QComboBox* columns_ = nullptr;
  QComboBox* width_ = nullptr;
  QLineEdit* commentSource_ = nullptr;
};

// Shows the dialog for `doc` through ui.Exec; true when OK created the project folder
// and set up the document. Shaped for CRivo5Doc::OnNewDocument's runDialog. `traces`,
// when given, receives what was created on disk.
bool RunNewProjectDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent, NewProjectTraces* traces = nullptr);

// Command 57600 on a fresh document: OnNewDocument with the dialog. False when the
// user cancelled or the project failed after the dialog (message shown); a failed
// project leaves nothing of itself on disk.
bool NewProjectWithDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent);

}  // namespace tavo::gui
