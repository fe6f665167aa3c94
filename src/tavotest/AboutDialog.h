#pragma once
// About box 100: the program's icon, name and version.
#include <QDialog>

namespace tavotest {

class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace tavotest
