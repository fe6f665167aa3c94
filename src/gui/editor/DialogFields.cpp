/*
 * Shared pieces of the element dialogs: Shift-JIS conversion both ways through UTF-8 std::string,
 * a validator that limits a field's Shift-JIS byte length, two line-edit factories, an OK and
 * Cancel row, and the refused-OK path that TakeNamedElement also takes. A dialog's OK handler
 * refuses through RefuseOk and keeps the dialog open.
 */
#include "editor/DialogFields.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <algorithm>

#include "app/UiServices.h"
#include "comments/CCmt.h"
#include "text/Sjis.h"

namespace tavo::gui {

QString FromSjis(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

std::string ToSjis(const QString& text) { return Utf8ToSjis(text.toStdString()); }

// Upper-cases first, then drops trailing characters until the Shift-JIS form fits maxBytes_; the
// result is always Acceptable, so input is trimmed rather than blocked. Example with 12 bytes:
// eleven letters and one kanji make 13 bytes, so the kanji is dropped. The cursor is clamped to
// the shortened length.
QValidator::State FieldValidator::validate(QString& input, int& position) const {
  if (upperCase_) input = input.toUpper();
  while (!input.isEmpty() && static_cast<int>(ToSjis(input).size()) > maxBytes_) input.chop(1);
  position = std::min(position, static_cast<int>(input.size()));
  return Acceptable;
}

// Stops at the first character that is not a hexadecimal digit; larger values wrap modulo 2^32 in
// the unsigned arithmetic. Example: "1F-2" gives 31.
std::uint32_t LeadingHexDigits(const QString& text) {
  std::uint32_t value = 0;
  for (QChar c : text) {
    bool isDigit = false;
    const uint digit = QString(c).toUInt(&isDigit, 16);
    if (!isDigit) break;
    value = value * 16 + digit;
  }
  return value;
}

// The validator is parented to the edit and goes with it.
QLineEdit* MakeField(int controlId, int maxBytes, bool upperCase, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(controlId));
  edit->setValidator(new FieldValidator(maxBytes, upperCase, edit));
  return edit;
}

QLineEdit* MakeTypedField(int controlId, int maxChars, TypingRule rule, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(controlId));
  // textEdited fires for user edits only and not for setText, including the setText below. Under
  // Digits each dropped character before the cursor moves the cursor one left. Example: maxChars
  // 3, "12" with "345" pasted at the end gives "12345" with cursor 5; excess 2 removes "45" from
  // position 3, leaving "123" with cursor 3.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxChars, rule](const QString& typed) {
    QString text;
    const int typedCursor = edit->cursorPosition();
    int cursor = typedCursor;
    for (qsizetype i = 0; i < typed.size(); ++i) {
      const QChar c = typed.at(i);
      if (rule == TypingRule::Digits && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
        if (i < typedCursor) --cursor;
        continue;
      }
      text += rule == TypingRule::UpperCase ? c.toUpper() : c;
    }
    // What does not fit is what was just put before the cursor.
    const int excess = static_cast<int>(text.size()) - maxChars;
    if (excess > 0) {
      const int from = std::max(0, cursor - excess);
      text.remove(from, excess);
      cursor = from;
    }
    // Unchanged text is left alone so the cursor the user placed is kept.
    if (text == typed) return;
    edit->setText(text);
    edit->setCursorPosition(cursor);
  });
  return edit;
}

// Connecting to &QDialog::accept still calls a dialog's own accept override, as the call is
// virtual.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog);
  cancel->setObjectName(QStringLiteral("2"));
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout.addLayout(row);
}

// On refusal it returns false with `name` and `comment` untouched. Otherwise a non-empty stored
// comment for the name replaces the comment field's text, and `comment` is read after that
// replacement.
bool TakeNamedElement(UiServices& ui, CCmt& comments, QLineEdit* nameEdit, QLineEdit* commentEdit,
                      ElementRefusal (*check)(const CRegisterTable&, std::string_view), const CRegisterTable& registers,
                      std::string& name, std::string& comment) {
  const std::string typed = ToSjis(nameEdit->text());
  const ElementRefusal refusal = check(registers, typed);
  if (refusal.refused) {
    RefuseOk(ui, refusal, nameEdit);
    return false;
  }
  const std::string stored = comments.Lookup(typed);
  if (!stored.empty()) commentEdit->setText(FromSjis(stored));
  name = typed;
  comment = ToSjis(commentEdit->text());
  return true;
}

// The message comes first and the focus after it; with a null field only the message is shown. An
// editable combo box gets its line edit's text selected.
void RefuseOk(UiServices& ui, const ElementRefusal& refusal, QWidget* field) {
  ui.Show(refusal.messageId, refusal.args, PromptIcon::Exclamation);
  if (!field) return;
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

}  // namespace tavo::gui
