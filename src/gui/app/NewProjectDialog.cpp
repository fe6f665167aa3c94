/*
 * Builds the new-project dialog from a name field, two drop-downs and a comment-file field with a
 * browse button, and hands the result to the core when OK is pressed. Values() reads the controls,
 * and accept() passes them to ApplyNewProjectValues, whose outcome decides whether the dialog
 * closes, puts focus back on the name, or stays as it is. RunNewProjectDialog shows the dialog
 * through ui.Exec and copies out what was created on disk only after an accept.
 * NewProjectWithDialog runs that inside doc.OnNewDocument and deletes those files again when the
 * project is not created.
 */
#include "app/NewProjectDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/UiServices.h"
#include "model/CRivo5Doc.h"
#include "platform/ApplicationFolder.h"

namespace tavo::gui {
namespace {

constexpr int kIdName = 1017;
constexpr int kIdCommentSource = 1018;
constexpr int kIdColumns = 1038;
constexpr int kIdWidth = 1039;
constexpr int kIdBrowse = 1040;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Sets a control's object name to its numeric id as text, so the control can be found by that
// name, and returns the same pointer for chaining.
template <typename W>
W* Named(W* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

// Index 0 is preselected, so a new dialog offers 8 columns and width 20 until the user picks
// otherwise.
QComboBox* DropDown(int id, const QStringList& items) {
  auto* box = Named(new QComboBox, id);
  box->addItems(items);
  box->setCurrentIndex(0);
  return box;
}

}  // namespace

NewProjectDialog::NewProjectDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui) {
  setWindowTitle(QStringLiteral("新規作成"));
  name_ = Named(new QLineEdit, kIdName);
  columns_ = DropDown(kIdColumns, {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16")});
  width_ = DropDown(kIdWidth, {QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("256")});
  commentSource_ = Named(new QLineEdit, kIdCommentSource);
  // The default comment source is CmtPC.CMT inside the document's definition folder.
  commentSource_->setText(QString::fromStdString(JoinPath(doc.definitionFolder, "CmtPC.CMT")));
  commentSource_->setMinimumWidth(260);
  auto* browse = Named(new QPushButton(QStringLiteral("参  照")), kIdBrowse);
  auto* ok = Named(new QPushButton(QStringLiteral("OK")), kIdOk);
  auto* cancel = Named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ")), kIdCancel);
  // Being the default button, OK is pressed by Enter from any field, which runs the overridden
  // accept().
  ok->setDefault(true);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("ﾌﾟﾛｼﾞｪｸﾄ名 :")));
  nameRow->addWidget(name_, 1);

  auto* settings = new QGroupBox(QStringLiteral("設定"));
  auto* settingsGrid = new QGridLayout(settings);
  settingsGrid->addWidget(new QLabel(QStringLiteral("ラダー列数      :")), 0, 0);
  settingsGrid->addWidget(columns_, 0, 1);
  settingsGrid->addWidget(new QLabel(QStringLiteral("ニモニック桁数 :")), 1, 0);
  settingsGrid->addWidget(width_, 1, 1);
  settingsGrid->setColumnStretch(2, 1);

  auto* comments = new QGroupBox(QStringLiteral("ｺﾒﾝﾄﾌｧｲﾙ"));
  auto* commentsRow = new QHBoxLayout(comments);
  commentsRow->addWidget(commentSource_, 1);
  commentsRow->addWidget(browse);

  auto* fields = new QVBoxLayout;
  fields->addLayout(nameRow);
  fields->addWidget(settings);
  fields->addWidget(comments);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addLayout(fields, 1);
  top->addLayout(buttons);
  // The dialog is fixed at its layout's preferred size and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(browse, &QPushButton::clicked, this, &NewProjectDialog::Browse);
  connect(ok, &QPushButton::clicked, this, &NewProjectDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &NewProjectDialog::reject);
  name_->setFocus();
}

// The drop-downs are reported by position, not by parsed text: choosing "12" columns gives
// columnChoice 1 and width "256" gives widthChoice 2. Turning a position into a count is left to
// ApplyNewProjectValues.
NewProjectValues NewProjectDialog::Values() const {
  NewProjectValues values;
  values.name = name_->text().toStdString();
  values.columnChoice = columns_->currentIndex();
  values.widthChoice = width_->currentIndex();
  values.commentSource = commentSource_->text().toStdString();
  return values;
}

void NewProjectDialog::accept() {
  // QDialog::accept is reached only on Created, so a refused name never ends the exec loop.
  // FocusName selects the whole name so the next keystrokes replace it, and StayOpen leaves every
  // control unchanged.
  switch (ApplyNewProjectValues(doc_, Values(), ui_, &traces_)) {
    case NewProjectOutcome::Created:
      QDialog::accept();
      return;
    case NewProjectOutcome::FocusName:
      name_->setFocus();
      name_->selectAll();
      return;
    case NewProjectOutcome::StayOpen:
      return;
  }
}

void NewProjectDialog::Browse() {
  // Start where the field points, so a second browse opens the folder of the first.
  const QString current = commentSource_->text();
  // With "C:/defs/a.cmt" in the field the file dialog opens in "C:/defs". An empty field opens the
  // definition folder instead.
  const QString start = current.isEmpty() ? QString::fromStdString(doc_.definitionFolder)
                                          : QFileInfo(current).absolutePath();
  const QString chosen =
      ui_.OpenFileName(this, QStringLiteral("Cmt Files (*.cmt)"), QStringLiteral("cmt"), start);
  // A cancelled file dialog returns an empty string, which leaves the field unchanged.
  if (!chosen.isEmpty()) commentSource_->setText(chosen);
}

// The dialog lives on the stack, so its traces are copied out before it is destroyed, and only
// when Exec reports Accepted.
bool RunNewProjectDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent, NewProjectTraces* traces) {
  NewProjectDialog dialog(doc, ui, parent);
  const bool created = ui.Exec(dialog) == QDialog::Accepted;
  if (created && traces) *traces = dialog.Traces();
  return created;
}

// traces is filled only by an accepted dialog. When OnNewDocument then reports failure, Remove
// deletes what that OK left on disk.
bool NewProjectWithDialog(CRivo5Doc& doc, UiServices& ui, QWidget* parent) {
  NewProjectTraces traces;
  const bool created =
      doc.OnNewDocument(ui, [&](CRivo5Doc& d) { return RunNewProjectDialog(d, ui, parent, &traces); });
  if (!created) traces.Remove();
  return created;
}

}  // namespace tavo::gui
