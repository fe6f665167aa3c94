#pragma once
// The icons of the toolbar buttons: an element command shows its element drawn by the
// sheet's own cell routine; file and edit commands the desktop theme's icon, with
// Qt's bundled standard icon where the theme has none; the program's own commands a
// small drawing of what they do.
#include <QIcon>

namespace tavo::gui {

QIcon ToolbarIcon(int commandId);

}  // namespace tavo::gui
