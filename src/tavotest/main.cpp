// tavotest: reads and sets single registers of a running TAVO's shared block by hand.
#include <QApplication>

#include "ProgramIcon.h"
#include "SharedBlock.h"
#include "TavotestDialog.h"
#include "TavotestUi.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(tavotest::ProgramIcon());
  tavotest::QtTavotestUi ui;
  tavotest::TavotestDialog dialog(ui, tavotest::SharedBlock(tavotest::BlockNameFromEnvironment()));
  ui.Exec(dialog);
  return 0;
}
