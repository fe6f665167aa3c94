// TAVO, the window program: the ladder editor, the compiler and the controller of a
// project on one screen.
#include <QApplication>
#include <QSettings>

#include "app/AboutDialog.h"
#include "app/TavoApp.h"
#include "app/UiServices.h"
#include "editor/CellPainter.h"
#include "platform/ApplicationFolder.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tavo::gui::InstallFontSubstitutes();
  QApplication::setWindowIcon(tavo::gui::ApplicationIcon());
  tavo::gui::QtUiServices ui;
  QSettings registry(QStringLiteral("Morvel"), QStringLiteral("TAVO"));
  tavo::gui::TavoApp tavo(ui, registry, tavo::ApplicationFolder());
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  tavo.Start(arguments);
  return QApplication::exec();
}
