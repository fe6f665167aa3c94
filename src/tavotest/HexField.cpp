/*
 * Parses the leading hexadecimal digits of a field's text, in either case, stopping at the first
 * other character.
 */
#include "HexField.h"

namespace tavotest {
namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

HexField ParseHexField(const QString& text) {
  HexField field;
  for (QChar c : text) {
    const int d = HexDigit(c);
    if (d < 0) break;
    // Past eight digits the value stops changing: "123456789" keeps 0x12345678 with digits 9.
    if (field.digits < 8) field.value = field.value * 16 + static_cast<std::uint32_t>(d);
    ++field.digits;
  }
  return field;
}

}  // namespace tavotest
