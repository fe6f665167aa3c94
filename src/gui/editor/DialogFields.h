#pragma once
// What the element dialogs share: edit fields that hold at most so many Shift-JIS bytes
// (typed or pasted) and may turn letters to upper case, the OK and Cancel buttons, and
// a refused OK (the message, then the focus on the field with its text selected).
#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <cstdint>
#include <string>

#include "model/ElementChecks.h"

class QBoxLayout;
class QDialog;

namespace tavo {
class CCmt;
class CRegisterTable;
}  // namespace tavo

namespace tavo::gui {

class UiServices;

// What a cell holds: a name of 12 bytes and a comment of 24.
inline constexpr int kNameBytes = 12;
inline constexpr int kCommentBytes = 24;

QString FromSjis(const std::string& sjis);
std::string ToSjis(const QString& text);

// Keeps a field within its byte limit (a longer paste is cut where it fits) and, when
// asked, in upper case.
class FieldValidator final : public QValidator {
 public:
  FieldValidator(int maxBytes, bool upperCase, QObject* parent)
      : QValidator(parent), maxBytes_(maxBytes), upperCase_(upperCase) {}
  State validate(QString& input, int& position) const override;

 private:
  int maxBytes_;
  bool upperCase_;
};

// The leading hexadecimal digits of a text as a number (none: 0), kept to 32 bits.
std::uint32_t LeadingHexDigits(const QString& text);

// A line edit named by its control id.
QLineEdit* MakeField(int controlId, int maxBytes, bool upperCase, QWidget* parent);

// What a limited field lets the user type or paste.
enum class TypingRule { Any, UpperCase, Digits };

// A line edit named by its control id that keeps what the user types or pastes within
// `maxChars` characters and its rule (an insertion that does not fit is cut). Text the
// program sets is left as it is, beyond the limit too, so that OK can still check it.
QLineEdit* MakeTypedField(int controlId, int maxChars, TypingRule rule, QWidget* parent);

// "OK" (id 1) and "ｷｬﾝｾﾙ" (id 2) at the bottom right; OK calls accept, Cancel reject.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout);

// The OK of a named element (contact, coil): the name checked by `check`, refused as
// RefuseOk does, else the comment the comment table holds for the name put into the
// comment field. True with the Shift-JIS name and comment taken over.
bool TakeNamedElement(UiServices& ui, CCmt& comments, QLineEdit* nameEdit, QLineEdit* commentEdit,
                      ElementRefusal (*check)(const CRegisterTable&, std::string_view), const CRegisterTable& registers,
                      std::string& name, std::string& comment);

// Shows the refusal's message with the exclamation icon and puts the focus on `field`
// with its whole text selected.
void RefuseOk(UiServices& ui, const ElementRefusal& refusal, QWidget* field);

}  // namespace tavo::gui
