#pragma once
// Everything modal tavotest shows goes through here, so that tests replace it and
// never wait on a real modal loop.
#include <QString>

class QDialog;
class QWidget;

namespace tavotest {

class TavotestUi {
 public:
  virtual ~TavotestUi() = default;
  // A refusal: a box captioned "エラー" with the exclamation icon.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // Runs `dialog` modally; QDialog::Accepted or QDialog::Rejected.
  virtual int Exec(QDialog& dialog) = 0;
};

class QtTavotestUi final : public TavotestUi {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  int Exec(QDialog& dialog) override;
};

}  // namespace tavotest
