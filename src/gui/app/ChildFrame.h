#pragma once
// One MDI child window of a project: a ladder view, a mnemonic view or a comment list,
// with the commands that view handles. Closing the last window of a project closes
// the project, after the project agreed (its changes saved or dropped).
#include <QMdiSubWindow>
#include <memory>
#include <vector>

#include "app/CommandMap.h"

namespace tavo::gui {

class ProjectDocument;

enum class ViewKind { Ladder, Mnemonic, Comment };

class ChildFrame final : public QMdiSubWindow, public ICommandTarget {
  Q_OBJECT

 public:
  ChildFrame(ProjectDocument& project, ViewKind kind, QWidget* view);
  ~ChildFrame() override;

  ProjectDocument& Project() const { return project_; }
  ViewKind Kind() const { return kind_; }
  QWidget* View() const { return widget(); }
  const CommandMap& Commands() const override { return commands_; }
  CommandMap& MutableCommands() { return commands_; }
  // Keeps what the window's commands use for as long as the window lives.
  void Keep(std::shared_ptr<void> part) { parts_.push_back(std::move(part)); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ProjectDocument& project_;
  ViewKind kind_;
  CommandMap commands_;
  std::vector<std::shared_ptr<void>> parts_;
};

}  // namespace tavo::gui
