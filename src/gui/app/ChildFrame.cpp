/*
 * Each window deletes itself once closed, lets its project refuse the close, and on destruction
 * asks the project to forget it.
 */
#include "app/ChildFrame.h"

#include <QCloseEvent>

#include "app/ProjectDocument.h"

namespace tavo::gui {

ChildFrame::ChildFrame(ProjectDocument& project, ViewKind kind, QWidget* view)
    : project_(project), kind_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(view);
}

ChildFrame::~ChildFrame() { project_.ForgetFrame(this); }

void ChildFrame::closeEvent(QCloseEvent* event) {
  if (!project_.CanCloseFrame(this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace tavo::gui
