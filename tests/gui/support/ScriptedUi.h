#pragma once
// A UiServices for the GUI tests: records every message id, answers questions and file
// dialogs from queues, and hands each modal dialog to a script instead of a modal loop.
#include <QDialog>
#include <QPrinter>
#include <deque>
#include <functional>
#include <vector>

#include "app/UiServices.h"

namespace tavo::gui {

class ScriptedUi final : public UiServices {
 public:
  std::vector<int> shown;  // every message id, questions included, in order
  std::vector<MessageArgs> shownArgs;  // the arguments of each, in the same order
  std::deque<PromptAnswer> answers;  // for Ask; Yes when empty
  std::deque<QString> fileNames;     // for OpenFileName and SaveFileName; cancel when empty
  // Called with each dialog shown non-modally; its return is Exec's. Rejected when unset.
  std::function<int(QDialog&)> onDialog;
  std::vector<QString> dialogTitles;
  bool printDialogAnswer = true;
  int printDialogLastPage = -1;  // what the last print dialog was told
  int previews = 0;

  void Show(int id, const MessageArgs& args, PromptIcon) override {
    shown.push_back(id);
    shownArgs.push_back(args);
  }
  PromptAnswer Ask(int id, const MessageArgs& args, PromptButtons, PromptIcon) override {
    shown.push_back(id);
    shownArgs.push_back(args);
    if (answers.empty()) return PromptAnswer::Yes;
    PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  int Exec(QDialog& dialog) override {
    dialogTitles.push_back(dialog.windowTitle());
    if (!onDialog) return QDialog::Rejected;
    dialog.show();
    int result = onDialog(dialog);
    dialog.hide();
    return result;
  }
  QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return Next(); }
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return Next(); }
  bool PrintDialog(QPrinter&, QWidget*, int lastPage) override {
    printDialogLastPage = lastPage;
    return printDialogAnswer;
  }
  bool PageSetup(QPrinter&, QWidget*) override { return true; }
  void PrintPreview(QPrinter& printer, QWidget*, const std::function<void(QPrinter*)>& paint) override {
    ++previews;
    paint(&printer);
  }

 private:
  QString Next() {
    if (fileNames.empty()) return {};
    QString s = fileNames.front();
    fileNames.pop_front();
    return s;
  }
};

}  // namespace tavo::gui
